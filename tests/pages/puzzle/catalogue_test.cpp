// The piece catalogue read from catalogue text (pure logic, no engine): attribute
// defaults, the category kinds, the default pieces, duplicates, and the figure snapshot.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "pages/puzzle/DinoDataObj.h"
#include "pages/puzzle/modelCharacter.h"
#include "pages/puzzle/modelPackConfig.h"

namespace {

using namespace dunedig;

/// A catalogue file with one figure (configuration 1, pack 10) whose body is `categories`.
std::string catalogue(int character, const std::string& categories)
{
    // The ids written here, configuration 1 and pack 10, are the ones loaded() asks for, so the
    // two helpers must change together. A test that gives one of them another figure id must give
    // it to the other too, or nothing is found.
    return "<?xml version=\"1.0\"?>\n<configuration id=\"1\"><pack id=\"10\"><character id=\"" +
           std::to_string(character) + "\">" + categories + "</character></pack></configuration>";
}

// Loads one figure into a new configuration. The loader takes the pack before the configuration,
// the reverse of their nesting in the text: pack 10, then configuration 1, then the figure.
std::unique_ptr<modelPackConfig> loaded(const std::string& text, int character = 3)
{
    auto config = std::make_unique<modelPackConfig>();
    config->loadCharacterFromText(text, 10, 1, character);
    return config;
}

TEST(CatalogueTest, CategoryKindsMatchOnlyTheExactLowerCaseNames)
{
    // Each case is the attribute as written and the kind it must give. An empty string leaves the
    // attribute out, which ends as background just like a spelling with capitals.
    const std::pair<const char*, enCategoryType> cases[] = {
        {"type=\"dress\"", dress}, {"type=\"body\"", body},         {"type=\"Dress\"", background},
        {"", background},          {"type=\"BODY\"", background},   {"type=\"background\"", background},
    };
    for (const auto& [attribute, expected] : cases) {
        // A new configuration for each case, so a category 4 left from the case before cannot
        // satisfy the checks.
        auto config =
            loaded(catalogue(3, std::string("<category id=\"4\" ") + attribute + "><object id=\"1\"/></category>"));
        // Stops the test here, because the next line reads through the pointer.
        ASSERT_NE(config->getCategory(4), nullptr) << attribute;
        EXPECT_EQ(config->getCategory(4)->type, expected) << attribute;
    }
}

TEST(CatalogueTest, AbsentAttributesTakeTheirDefaults)
{
    // The category's level 5 is what objects fall back on. Object 1 writes no level, object 2 only
    // level1 and object 3 both, so each step of the fallback is met once.
    auto config = loaded(catalogue(3,
        "<category id=\"1\" level=\"5\" x=\"12.5\" y=\"7\">"
        "  <object id=\"1\" file1=\"a.png\"/>"
        "  <object id=\"2\" file1=\"b.png\" level1=\"8\"/>"
        "  <object id=\"3\" file1=\"c.png\" file2=\"c_back.png\" level1=\"2\" level2=\"9\" offsetx=\"30\" offsety=\"-4\""
        "          default=\"true\" idowner=\"2\" radius=\"7\" difflevel=\"4\"/>"
        "</category>"
        "<category id=\"2\"><object file1=\"d.png\"/></category>"));
    const configCategory* first = config->getCategory(1);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->x, 12.5f);
    EXPECT_FLOAT_EQ(first->y, 7.f);
    EXPECT_TRUE(first->onlyone) << "onlyone is true unless written false";
    EXPECT_EQ(first->difflevel, 1);

    struct Layers {
        int id, level1, level2;
    };
    // Object 1 takes 5 for both levels from its category. Object 2 writes level1 as 8 and its
    // level2 follows that 8, not the category's 5. Object 3 keeps its own 2 and 9.
    for (const Layers& expected : {Layers{1, 5, 5}, Layers{2, 8, 8}, Layers{3, 2, 9}}) {
        const configObject* object = config->getObject(expected.id, 1);
        ASSERT_NE(object, nullptr) << expected.id;
        EXPECT_EQ(object->level1, expected.level1) << expected.id;
        EXPECT_EQ(object->level2, expected.level2) << expected.id;
        EXPECT_EQ(object->idCategory, 1);
    }
    // Object 1 writes only its id and front file, so these values are the defaults: -1 stands for
    // no owner, and an absent back file is an empty string.
    const configObject* plain = config->getObject(1, 1);
    EXPECT_EQ(plain->idowner, -1);
    EXPECT_EQ(plain->radius, 3);
    EXPECT_FALSE(plain->isDefault);
    EXPECT_TRUE(plain->file2.empty());
    // Object 3 writes the same attributes with values unlike the defaults, which shows they are
    // read and not merely defaulted; the negative offset keeps its sign.
    const configObject* full = config->getObject(3, 1);
    EXPECT_EQ(full->file2, "c_back.png");
    EXPECT_FLOAT_EQ(full->offsetx, 30.f);
    EXPECT_FLOAT_EQ(full->offsety, -4.f);
    EXPECT_EQ(full->idowner, 2);
    EXPECT_EQ(full->radius, 7);

    // Category 2 writes no level and gets 1. Its one object has no id but is still kept, so code
    // that walks the objects can meet the id -1.
    const configCategory* second = config->getCategory(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->level, 1);
    EXPECT_NE(second->getObject(-1), nullptr) << "an object without id is filed under -1";
}

TEST(CatalogueTest, DeleteNotAllowFollowsTheLastObjectInTheFile)
{
    // Each object read sets the flag again, so one default piece is not enough to keep it true.
    // The second case puts id 2 before id 1: going by the highest id would give false, but the
    // last in the file is id 1, so the answer is true.
    const std::pair<const char*, bool> cases[] = {
        {"<object id=\"1\" default=\"true\"/><object id=\"2\" default=\"false\"/>", false},
        {"<object id=\"2\" default=\"false\"/><object id=\"1\" default=\"true\"/>", true},
        {"<object id=\"1\"/>", false},
    };
    for (const auto& [objects, expected] : cases) {
        auto config = loaded(catalogue(3, std::string("<category id=\"1\">") + objects + "</category>"));
        ASSERT_NE(config->getCategory(1), nullptr);
        EXPECT_EQ(config->getCategory(1)->deleteNotAllow, expected) << objects;
    }
}

TEST(CatalogueTest, ASecondFigureReplacesTheFirstAndTheIdsAreKept)
{
    // The two figures have no category id in common: the first has 0 and 5, the second only 1.
    // Anything left over from the first load would therefore show as a count above one.
    const std::string text = "<configuration id=\"1\"><pack id=\"10\">"
                             "<character id=\"1\"><category id=\"0\" type=\"body\"><object id=\"1\"/></category>"
                             "<category id=\"5\"><object id=\"1\"/></category></character>"
                             "<character id=\"2\"><category id=\"1\" type=\"dress\"><object id=\"4\"/></category></character>"
                             "</pack></configuration>";
    modelPackConfig config;
    config.loadCharacterFromText(text, 10, 1, 1);
    EXPECT_EQ(config.getCategories().size(), 2u);
    config.loadCharacterFromText(text, 10, 1, 2);
    // This must hold before the next line, since begin() of an empty container may not be read.
    ASSERT_EQ(config.getCategories().size(), 1u);
    EXPECT_EQ(config.getCategories().begin()->first, 1);
    EXPECT_EQ(config.getCurrentCharacterId(), 2);
    EXPECT_EQ(config.getCurrentPackageId(), 10);
    EXPECT_EQ(config.getCurrentConfigurationId(), 1);

    // A load that finds no figure still empties the configuration; figure 2 from the load before
    // does not stay behind.
    config.loadCharacterFromText(text, 11, 1, 2);
    EXPECT_TRUE(config.getCategories().empty()) << "another pack holds no such figure";
}

TEST(CatalogueTest, DuplicatesKeepTheLastReadAndDamagedFilesGiveNothing)
{
    // Two kinds of duplicate: object 1 twice inside one category, and category 1 itself twice, the
    // second time with another level and only object 2.
    auto config = loaded(catalogue(3,
        "<category id=\"1\" level=\"2\"><object id=\"1\" file1=\"old.png\"/><object id=\"1\" file1=\"new.png\"/></category>"
        "<category id=\"1\" level=\"6\"><object id=\"2\" file1=\"x.png\"/></category>"));
    ASSERT_NE(config->getCategory(1), nullptr);
    EXPECT_EQ(config->getCategory(1)->level, 6);
    // Object 1 is listed only in the first record of category 1, yet it is still found after the
    // second record has replaced the level.
    ASSERT_NE(config->getObject(1, 1), nullptr) << "objects are selected by the category's id";
    EXPECT_EQ(config->getObject(1, 1)->file1, "new.png");

    // An empty text, one cut off inside a tag, and one whose category is never closed. The last
    // has a complete object before the damage, and even that must not be kept.
    for (const std::string& bad : {std::string(), std::string("<configuration id=\"1\"><pack"),
                                   catalogue(3, "<category id=\"1\"><object id=\"1\"/>")}) {
        EXPECT_TRUE(loaded(bad)->getCategories().empty()) << bad;
    }
}

TEST(CatalogueTest, DefaultPiecesAreTheBodysFirstAndThoseMarkedDefault)
{
    // Categories and objects are written out of order on purpose, so a result in file order would
    // fail. Category 1 is a body with no pieces, the case where there is no first object to take.
    auto config = loaded(catalogue(3,
        "<category id=\"2\" type=\"dress\"><object id=\"9\" default=\"true\"/><object id=\"3\"/>"
        "  <object id=\"1\" default=\"true\"/></category>"
        "<category id=\"0\" type=\"body\"><object id=\"7\" default=\"true\"/><object id=\"5\"/></category>"
        "<category id=\"1\" type=\"body\"></category>"));
    std::vector<const configObject*> defaults;
    config->getDefaultObjects(defaults);
    std::vector<std::pair<int, int>> ids;
    // The category goes first in these pairs, the other way round from getObject(), so that the
    // expected list reads in the order of the result.
    for (const configObject* object : defaults) ids.emplace_back(object->idCategory, object->id);
    // Body 0 gives 5 because it is the lowest id, though not marked, then 7 because it is marked.
    // Dress 2 gives 1 and 9; its object 3 is neither and stays out.
    const std::vector<std::pair<int, int>> expected{{0, 5}, {0, 7}, {2, 1}, {2, 9}};
    EXPECT_EQ(ids, expected) << "the body's lowest id first; an empty body adds nothing";

    // Object 1 is both the body's first piece and marked default, and each rule adds it without
    // looking for the other. Callers must cope with the same piece coming twice.
    auto twice = loaded(catalogue(3, "<category id=\"0\" type=\"body\"><object id=\"1\" default=\"true\"/></category>"));
    // Emptied before reuse, so the count of 2 belongs to this catalogue alone.
    defaults.clear();
    twice->getDefaultObjects(defaults);
    EXPECT_EQ(defaults.size(), 2u) << "a default first object of the body comes twice";
}

TEST(CatalogueTest, SnapshotsCompareBySetOfObjectIds)
{
    // Builds a snapshot from pairs of object id and category. The remaining arguments are the same
    // for every piece, so snapshots differ only in those two, and the RefPtr keeps the model alive
    // after the lambda returns.
    auto snapshot = [](std::initializer_list<std::pair<int, int>> pieces) {
        engine::RefPtr<modelCharacter> model(modelCharacter::create());
        for (auto [object, category] : pieces) model->addObject(modelCharacterObject::create(object, category, 1.f, 2.f, 3));
        return model;
    };
    auto a = snapshot({{1, 1}, {2, 1}, {3, 1}});
    EXPECT_EQ(a->getIdObject(), -1);
    EXPECT_TRUE(a->containObject(2, 1));
    // With two arguments both the id and the category must match; with one, the category is
    // ignored.
    EXPECT_FALSE(a->containObject(2, 0));
    EXPECT_TRUE(a->containObject(3));
    EXPECT_FALSE(a->containObject(4));
    EXPECT_EQ(a->getObjects().size(), 3u);

    struct Case {
        engine::RefPtr<modelCharacter> other;
        int expected;
    };
    // The expected value is how many ids of `a` the other snapshot lacks: against {1} the ids 2
    // and 3 are missing, which gives 2, and against an empty one all 3. When the other has
    // everything plus an extra id the answer is -1, so zero alone means equal.
    const Case cases[] = {
        {snapshot({{3, 1}, {2, 1}, {1, 1}}), 0},  // same set, another order
        {snapshot({{1, 2}, {2, 2}, {3, 2}}), 0},  // categories play no part
        {snapshot({{1, 1}}), 2},                  // two of ours missing there
        {snapshot({{1, 1}, {2, 1}, {3, 1}, {4, 1}}), -1},
        {snapshot({}), 3},
    };
    for (const Case& c : cases) EXPECT_EQ(a->isEqual(c.other.get()), c.expected);
    // No director drains the pool here: the snapshots' pieces would be reported as leaked.
    engine::AutoreleasePool::instance().drain();
}

TEST(CatalogueTest, FindSizesComeFromTheLastRecordOfTheKey)
{
    // The second record of key 4 has a width but no height. The records are not merged: the height
    // comes out as 0, not as the 20.5 of the first.
    const std::string text = "<dinoData><key id=\"4\"><width>10</width><height>20.5</height></key>"
                             "<key id=\"4\"><width>30</width></key><key id=\"5\"><width>1</width></key></dinoData>";
    std::unique_ptr<DinoDataObj> four = DinoDataObj::fromText(text, 4);
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->getKey(), 4);
    EXPECT_FLOAT_EQ(four->getWidth(), 30.f);
    EXPECT_FLOAT_EQ(four->getHeight(), 0.f);
    // A key that is not in the file and a file that cannot be read both give null, so a caller
    // cannot tell them apart by the result.
    EXPECT_EQ(DinoDataObj::fromText(text, 6), nullptr);
    EXPECT_EQ(DinoDataObj::fromText("<dinoData", 4), nullptr);
}

}  // namespace
