"""Italian names and notebook texts of the finds."""

NAMES = {
    1: "Maschera d'oro", 2: "Amuleto scarabeo", 3: "Vaso dipinto", 4: "Statua di gatto",
    5: "Vaso canopo", 6: "Rotolo di papiro", 7: "Occhio di Horus", 8: "Corona del faraone",
    9: "Ankh", 10: "Sarcofago dipinto", 11: "Barca di legno", 12: "Statua di falco",
    13: "Collana d'oro", 14: "Piccola sfinge",
}

DESCRIPTIONS = {
    1: "Tanto tempo fa gli Egizi posavano maschere d'oro sul viso dei loro re quando venivano sepolti. L'oro non arrugginisce mai, perciò pensavano che sarebbe durato per sempre. La famosa maschera del giovane re Tutankhamon è fatta d'oro e di pietre blu.",
    2: "Lo scarabeo è un coleottero che fa rotolare palline di sterco sul terreno. Gli Egizi pensavano che facesse rotolare il Sole nel cielo, così scolpivano piccoli scarabei di pietra e li portavano come portafortuna.",
    3: "I vasai egizi modellavano i vasi con il fango del fiume Nilo e li cuocevano nel fuoco per renderli duri. Dentro si conservavano acqua, grano, olio e birra, e fuori si dipingevano linee e fiori.",
    4: "Gli Egizi amavano i gatti! I gatti tenevano i topi lontano dal grano, e la dea Bastet aveva la testa di gatto. Si facevano statue di gatto per chiederle di proteggere la casa.",
    5: "Un vaso canopo è un vaso con il coperchio a forma di testa. Quando si preparava una mummia, alcune parti del corpo, come lo stomaco e i polmoni, venivano custodite in quattro di questi vasi.",
    6: "Il papiro è una pianta alta che cresce lungo il Nilo. Gli Egizi ne pressavano le strisce per farne fogli di carta e ci scrivevano con piccoli disegni chiamati geroglifici.",
    7: "Questo è l'occhio di Horus, il dio con la testa di falco. Gli Egizi credevano che proteggesse le persone e le mantenesse in salute, così molti lo portavano come amuleto appeso a una collana.",
    8: "I faraoni portavano corone alte. La corona bianca indicava il sud dell'Egitto, quella rossa il nord, e la doppia corona mostrava che il re governava entrambe le terre insieme.",
    9: "L'ankh sembra una croce con un occhiello in cima. Per gli Egizi era il simbolo della vita, e gli dei sono spesso dipinti mentre ne tengono uno in mano.",
    10: "Il sarcofago è una grande cassa di pietra o di legno che custodiva la mummia. Era coperto di disegni colorati e geroglifici per aiutare il defunto nel viaggio verso l'aldilà.",
    11: "Il Nilo era la grande strada dell'Egitto, e la gente lo percorreva in barca. Nelle tombe si mettevano piccole barche di legno con minuscoli marinai, perché i defunti potessero navigare anche nell'aldilà.",
    12: "Il falco era l'uccello di Horus, il dio del cielo. Si credeva che il faraone fosse Horus sulla Terra, e statue di falchi facevano spesso la guardia ai templi.",
    13: "Gli Egizi ricchi, uomini e donne, indossavano larghi collari e collane d'oro e di pietre colorate: lapislazzuli blu, corniola rossa e turchese verde.",
    14: "La sfinge ha il corpo di un leone e la testa di un re. La Grande Sfinge di Giza è lunga come sei autobus in fila! Sfingi più piccole sorvegliavano le strade dei templi.",
}
