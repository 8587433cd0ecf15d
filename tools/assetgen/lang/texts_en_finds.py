"""English names and notebook texts of the fourteen finds (keys as in finds.json)."""

NAMES = {
    1: "Golden Mask", 2: "Scarab Amulet", 3: "Painted Clay Jar", 4: "Cat Statue",
    5: "Canopic Jar", 6: "Papyrus Scroll", 7: "Eye of Horus", 8: "Pharaoh's Crown",
    9: "Ankh", 10: "Painted Sarcophagus", 11: "Wooden Boat", 12: "Falcon Statue",
    13: "Golden Necklace", 14: "Little Sphinx",
}

DESCRIPTIONS = {
    1: "Long ago the Egyptians laid golden masks on the faces of their kings when they were buried. Gold never rusts, so they believed it would last for ever. The famous mask of the young king Tutankhamun is made of gold and blue stones.",
    2: "The scarab is a beetle that rolls balls of dung along the ground. The Egyptians thought it rolled the Sun across the sky, so they carved little stone scarabs and wore them as lucky charms.",
    3: "Egyptian potters shaped jars from the mud of the river Nile and baked them hard in a fire. In them people kept water, grain, oil and beer, and they painted them with lines and flowers.",
    4: "The Egyptians loved cats! Cats kept mice away from the grain, and the goddess Bastet was shown with the head of a cat. People made cat statues to ask her to protect their homes.",
    5: "A canopic jar is a jar whose lid is shaped like a head. When a mummy was made, parts of the body such as the stomach and the lungs were kept safe in four of these jars.",
    6: "Papyrus is a tall plant that grows beside the Nile. The Egyptians pressed strips of it into sheets of paper and wrote on them with little pictures called hieroglyphs.",
    7: "This is the eye of Horus, the god with the head of a falcon. The Egyptians believed it kept people safe and healthy, so many wore it as an amulet, a little charm on a necklace.",
    8: "Pharaohs wore tall crowns. The white crown stood for the south of Egypt, the red crown for the north, and the double crown showed that the king ruled both lands together.",
    9: "The ankh looks like a cross with a loop on top. For the Egyptians it was the sign of life, and their gods are often painted holding one in their hand.",
    10: "A sarcophagus is a big box of stone or wood that held a mummy. It was covered with bright pictures and hieroglyphs to help the dead person on the journey to the afterlife.",
    11: "The river Nile was Egypt's great road, and people travelled along it by boat. Little wooden boats with tiny sailors were put in tombs, so that the dead could sail in the afterlife too.",
    12: "The falcon was the bird of Horus, the god of the sky. People believed the pharaoh was Horus on Earth, and statues of falcons often stood guard at temples.",
    13: "Rich Egyptians, men and women alike, wore wide collars and necklaces of gold and coloured stones: blue lapis lazuli, red carnelian and green turquoise.",
    14: "A sphinx has the body of a lion and the head of a king. The Great Sphinx at Giza is as long as six buses in a row! Smaller sphinxes guarded the roads to temples.",
}
