"""German names and notebook texts of the finds."""

NAMES = {
    1: "Goldene Maske", 2: "Skarabäus-Amulett", 3: "Bemalter Tonkrug", 4: "Katzenstatue",
    5: "Kanope", 6: "Papyrusrolle", 7: "Horusauge", 8: "Krone des Pharaos",
    9: "Anch", 10: "Bemalter Sarkophag", 11: "Holzboot", 12: "Falkenstatue",
    13: "Goldene Halskette", 14: "Kleine Sphinx",
}

DESCRIPTIONS = {
    1: "Vor langer Zeit legten die Ägypter ihren Königen beim Begräbnis goldene Masken auf das Gesicht. Gold rostet nie, deshalb glaubten sie, es halte für immer. Die berühmte Maske des jungen Königs Tutanchamun ist aus Gold und blauen Steinen.",
    2: "Der Skarabäus ist ein Käfer, der Kugeln aus Mist über den Boden rollt. Die Ägypter glaubten, er rolle die Sonne über den Himmel. Darum schnitzten sie kleine Skarabäen aus Stein und trugen sie als Glücksbringer.",
    3: "Ägyptische Töpfer formten Krüge aus dem Schlamm des Nils und brannten sie im Feuer hart. Darin bewahrte man Wasser, Getreide, Öl und Bier auf, und außen bemalte man sie mit Linien und Blumen.",
    4: "Die Ägypter liebten Katzen! Katzen hielten die Mäuse vom Getreide fern, und die Göttin Bastet hatte einen Katzenkopf. Die Menschen machten Katzenstatuen und baten sie damit, ihr Haus zu beschützen.",
    5: "Eine Kanope ist ein Krug mit einem Deckel in Form eines Kopfes. Wenn eine Mumie gemacht wurde, bewahrte man Teile des Körpers, zum Beispiel Magen und Lunge, in vier solchen Krügen auf.",
    6: "Papyrus ist eine hohe Pflanze, die am Nil wächst. Die Ägypter pressten Streifen davon zu Papierblättern und schrieben darauf mit kleinen Bildern, den Hieroglyphen.",
    7: "Das ist das Auge des Horus, des Gottes mit dem Falkenkopf. Die Ägypter glaubten, es schütze die Menschen und halte sie gesund. Viele trugen es als Amulett, als kleinen Glücksbringer an einer Kette.",
    8: "Pharaonen trugen hohe Kronen. Die weiße Krone stand für den Süden Ägyptens, die rote für den Norden, und die Doppelkrone zeigte, dass der König über beide Länder herrschte.",
    9: "Das Anch sieht aus wie ein Kreuz mit einer Schlaufe oben. Für die Ägypter war es das Zeichen des Lebens, und ihre Götter werden oft mit einem Anch in der Hand gemalt.",
    10: "Ein Sarkophag ist ein großer Kasten aus Stein oder Holz, in dem eine Mumie lag. Er war mit bunten Bildern und Hieroglyphen bedeckt, die dem Toten auf der Reise ins Jenseits helfen sollten.",
    11: "Der Nil war die große Straße Ägyptens, und man reiste mit dem Boot auf ihm. Kleine Holzboote mit winzigen Seeleuten legte man in die Gräber, damit die Toten auch im Jenseits segeln konnten.",
    12: "Der Falke war der Vogel des Horus, des Himmelsgottes. Man glaubte, der Pharao sei Horus auf der Erde, und Falkenstatuen hielten oft Wache vor den Tempeln.",
    13: "Reiche Ägypter, Männer wie Frauen, trugen breite Kragen und Ketten aus Gold und bunten Steinen: blauem Lapislazuli, rotem Karneol und grünem Türkis.",
    14: "Eine Sphinx hat den Körper eines Löwen und den Kopf eines Königs. Die Große Sphinx von Gizeh ist so lang wie sechs Busse hintereinander! Kleinere Sphingen bewachten die Wege zu den Tempeln.",
}
