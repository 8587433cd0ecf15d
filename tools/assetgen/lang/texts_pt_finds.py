"""Portuguese names and notebook texts of the finds."""

NAMES = {
    1: "Máscara de ouro", 2: "Amuleto escaravelho", 3: "Jarro pintado", 4: "Estátua de gato",
    5: "Vaso canópico", 6: "Rolo de papiro", 7: "Olho de Hórus", 8: "Coroa do faraó",
    9: "Ankh", 10: "Sarcófago pintado", 11: "Barco de madeira", 12: "Estátua de falcão",
    13: "Colar de ouro", 14: "Pequena esfinge",
}

DESCRIPTIONS = {
    1: "Há muito tempo, os egípcios punham máscaras de ouro no rosto dos seus reis quando eram sepultados. O ouro nunca enferruja, por isso acreditavam que duraria para sempre. A famosa máscara do jovem rei Tutankhamon é feita de ouro e pedras azuis.",
    2: "O escaravelho é um besouro que faz rolar bolas de estrume pelo chão. Os egípcios achavam que ele fazia rolar o Sol pelo céu, por isso esculpiam pequenos escaravelhos de pedra e usavam-nos para dar sorte.",
    3: "Os oleiros egípcios moldavam jarros com a lama do rio Nilo e coziam-nos no fogo para ficarem duros. Neles guardava-se água, cereais, azeite e cerveja, e pintavam-se com linhas e flores.",
    4: "Os egípcios adoravam gatos! Os gatos afastavam os ratos dos cereais, e a deusa Bastet tinha cabeça de gato. As pessoas faziam estátuas de gatos para lhe pedir que protegesse a casa.",
    5: "Um vaso canópico é um vaso com a tampa em forma de cabeça. Quando se fazia uma múmia, algumas partes do corpo, como o estômago e os pulmões, eram guardadas em quatro destes vasos.",
    6: "O papiro é uma planta alta que cresce junto ao Nilo. Os egípcios prensavam tiras de papiro para fazer folhas de papel e escreviam nelas com pequenos desenhos chamados hieróglifos.",
    7: "Este é o olho de Hórus, o deus com cabeça de falcão. Os egípcios acreditavam que protegia as pessoas e as mantinha saudáveis, por isso muitos usavam-no como amuleto num colar.",
    8: "Os faraós usavam coroas altas. A coroa branca representava o sul do Egito, a vermelha o norte, e a coroa dupla mostrava que o rei governava as duas terras juntas.",
    9: "O ankh parece uma cruz com uma argola em cima. Para os egípcios era o sinal da vida, e os seus deuses aparecem muitas vezes pintados com um na mão.",
    10: "Um sarcófago é uma grande caixa de pedra ou de madeira onde ficava uma múmia. Era coberto de desenhos coloridos e hieróglifos para ajudar o falecido na viagem para o além.",
    11: "O rio Nilo era a grande estrada do Egito, e as pessoas viajavam por ele de barco. Nos túmulos punham-se barquinhos de madeira com marinheiros minúsculos, para que os mortos também pudessem navegar no além.",
    12: "O falcão era a ave de Hórus, o deus do céu. Acreditava-se que o faraó era Hórus na Terra, e muitas vezes havia estátuas de falcões a guardar os templos.",
    13: "Os egípcios ricos, homens e mulheres, usavam largos colares de ouro e de pedras coloridas: lápis-lazúli azul, cornalina vermelha e turquesa verde.",
    14: "Uma esfinge tem corpo de leão e cabeça de rei. A Grande Esfinge de Gizé é tão comprida como seis autocarros em fila! Esfinges mais pequenas guardavam os caminhos dos templos.",
}
