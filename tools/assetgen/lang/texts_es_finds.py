"""Spanish names and notebook texts of the finds."""

NAMES = {
    1: "Máscara de oro", 2: "Amuleto escarabajo", 3: "Vasija pintada", 4: "Estatua de gato",
    5: "Vaso canopo", 6: "Rollo de papiro", 7: "Ojo de Horus", 8: "Corona del faraón",
    9: "Anj", 10: "Sarcófago pintado", 11: "Barca de madera", 12: "Estatua de halcón",
    13: "Collar de oro", 14: "Pequeña esfinge",
}

DESCRIPTIONS = {
    1: "Hace mucho tiempo, los egipcios ponían máscaras de oro en la cara de sus reyes cuando los enterraban. El oro nunca se oxida, así que creían que duraría para siempre. La famosa máscara del joven rey Tutankamón es de oro y piedras azules.",
    2: "El escarabajo es un insecto que hace rodar bolas de estiércol por el suelo. Los egipcios pensaban que hacía rodar el Sol por el cielo, por eso tallaban pequeños escarabajos de piedra y los llevaban para tener buena suerte.",
    3: "Los alfareros egipcios hacían vasijas con el barro del río Nilo y las cocían en el fuego para endurecerlas. En ellas guardaban agua, grano, aceite y cerveza, y las pintaban con líneas y flores.",
    4: "¡A los egipcios les encantaban los gatos! Los gatos alejaban a los ratones del grano, y la diosa Bastet tenía cabeza de gato. La gente hacía estatuas de gatos para pedirle que protegiera su casa.",
    5: "Un vaso canopo es una vasija con la tapa en forma de cabeza. Cuando se preparaba una momia, algunas partes del cuerpo, como el estómago y los pulmones, se guardaban en cuatro de estos vasos.",
    6: "El papiro es una planta alta que crece junto al Nilo. Los egipcios prensaban tiras de papiro para hacer hojas de papel, y escribían en ellas con pequeños dibujos llamados jeroglíficos.",
    7: "Este es el ojo de Horus, el dios con cabeza de halcón. Los egipcios creían que protegía a las personas y las mantenía sanas, así que muchos lo llevaban como amuleto colgado de un collar.",
    8: "Los faraones llevaban coronas altas. La corona blanca representaba el sur de Egipto, la roja el norte, y la doble corona mostraba que el rey gobernaba las dos tierras juntas.",
    9: "El anj parece una cruz con un lazo arriba. Para los egipcios era el símbolo de la vida, y sus dioses aparecen a menudo pintados con uno en la mano.",
    10: "Un sarcófago es una gran caja de piedra o de madera donde se guardaba una momia. Estaba cubierto de dibujos de colores y jeroglíficos para ayudar al difunto en su viaje al más allá.",
    11: "El río Nilo era el gran camino de Egipto, y la gente viajaba por él en barco. En las tumbas se ponían barquitas de madera con marineros diminutos, para que los difuntos pudieran navegar también en el más allá.",
    12: "El halcón era el pájaro de Horus, el dios del cielo. Se creía que el faraón era Horus en la Tierra, y a menudo había estatuas de halcones vigilando los templos.",
    13: "Los egipcios ricos, hombres y mujeres, llevaban anchos collares de oro y piedras de colores: lapislázuli azul, cornalina roja y turquesa verde.",
    14: "Una esfinge tiene cuerpo de león y cabeza de rey. ¡La Gran Esfinge de Guiza es tan larga como seis autobuses en fila! Esfinges más pequeñas vigilaban los caminos de los templos.",
}
