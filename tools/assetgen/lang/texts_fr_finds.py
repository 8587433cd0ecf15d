"""French names and notebook texts of the finds."""

NAMES = {
    1: "Masque d'or", 2: "Amulette scarabée", 3: "Jarre peinte", 4: "Statue de chat",
    5: "Vase canope", 6: "Rouleau de papyrus", 7: "Œil d'Horus", 8: "Couronne du pharaon",
    9: "Ânkh", 10: "Sarcophage peint", 11: "Barque en bois", 12: "Statue de faucon",
    13: "Collier d'or", 14: "Petit sphinx",
}

DESCRIPTIONS = {
    1: "Il y a très longtemps, les Égyptiens posaient des masques d'or sur le visage de leurs rois quand on les enterrait. L'or ne rouille jamais : ils pensaient qu'il durerait toujours. Le célèbre masque du jeune roi Toutânkhamon est fait d'or et de pierres bleues.",
    2: "Le scarabée est un insecte qui fait rouler des boules de bouse sur le sol. Les Égyptiens pensaient qu'il faisait rouler le Soleil dans le ciel. Ils sculptaient donc de petits scarabées en pierre pour porter bonheur.",
    3: "Les potiers égyptiens façonnaient les jarres avec la boue du Nil, puis les cuisaient dans le feu pour les durcir. On y gardait de l'eau, du grain, de l'huile et de la bière, et on les décorait de lignes et de fleurs.",
    4: "Les Égyptiens adoraient les chats ! Les chats chassaient les souris loin du grain, et la déesse Bastet avait une tête de chat. On fabriquait des statues de chat pour lui demander de protéger la maison.",
    5: "Un vase canope est un vase dont le couvercle a la forme d'une tête. Quand on préparait une momie, certaines parties du corps, comme l'estomac et les poumons, étaient gardées dans quatre de ces vases.",
    6: "Le papyrus est une grande plante qui pousse au bord du Nil. Les Égyptiens pressaient ses tiges en bandes pour faire des feuilles de papier, et ils y écrivaient avec de petits dessins appelés hiéroglyphes.",
    7: "Voici l'œil d'Horus, le dieu à tête de faucon. Les Égyptiens croyaient qu'il protégeait les gens et les gardait en bonne santé : beaucoup le portaient en amulette, un petit porte-bonheur au bout d'un collier.",
    8: "Les pharaons portaient de hautes couronnes. La couronne blanche représentait le sud de l'Égypte, la rouge le nord, et la double couronne montrait que le roi gouvernait les deux pays à la fois.",
    9: "L'ânkh ressemble à une croix surmontée d'une boucle. Pour les Égyptiens, c'était le signe de la vie, et leurs dieux sont souvent peints en le tenant à la main.",
    10: "Un sarcophage est un grand coffre de pierre ou de bois qui abritait une momie. Il était couvert de dessins colorés et de hiéroglyphes pour aider le défunt dans son voyage vers l'au-delà.",
    11: "Le Nil était la grande route de l'Égypte, et on y voyageait en bateau. On plaçait dans les tombes de petites barques en bois avec de minuscules marins, pour que les morts puissent naviguer dans l'au-delà.",
    12: "Le faucon était l'oiseau d'Horus, le dieu du ciel. On croyait que le pharaon était Horus sur la Terre, et des statues de faucons montaient souvent la garde devant les temples.",
    13: "Les Égyptiens riches, hommes et femmes, portaient de larges colliers d'or et de pierres de couleur : lapis-lazuli bleu, cornaline rouge et turquoise verte.",
    14: "Un sphinx a le corps d'un lion et la tête d'un roi. Le grand Sphinx de Gizeh est aussi long que six autobus à la file ! De plus petits sphinx gardaient les allées des temples.",
}
