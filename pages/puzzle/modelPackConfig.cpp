/*
 * Turns catalogue text into a map of categories, each owning its objects, for one figure at a
 * time. Loading first drops the old figure, then parses the text and selects the figure's
 * categories and their objects by XPath; the values are copied into records, so nothing refers to
 * the parsed document afterwards. Lookups and the default list hand out plain pointers into those
 * records, which the next load or unload leaves dangling.
 */
#include "pages/puzzle/modelPackConfig.h"

#include <string>

#include <pugixml.hpp>

#include "engine/core/FileUtils.h"

namespace dunedig {

namespace {

// An unknown word or an absent attribute ends up as background; the match is exact, so "Dress" is
// background too.
enCategoryType categoryType(std::string_view text)
{
    if (text == "dress") return dress;
    if (text == "body") return body;
    return background;
}

// The path goes configuration, pack, character, though the pack id comes first in the arguments:
// (2, 1, 5) gives configuration[@id='1']/pack[@id='2']/character[@id='5'].
std::string characterPath(int packId, int configurationId, int characterId)
{
    // The ids are integers written in decimal: nothing from the file reaches the expression.
    return "configuration[@id='" + std::to_string(configurationId) + "']/pack[@id='" + std::to_string(packId) +
           "']/character[@id='" + std::to_string(characterId) + "']";
}

std::unique_ptr<configCategory> readCategory(const pugi::xml_node& element)
{
    auto category = std::make_unique<configCategory>();
    category->id = element.attribute("id").as_int(0);
    category->level = element.attribute("level").as_int(1);
    category->x = element.attribute("x").as_float(0.f);
    category->y = element.attribute("y").as_float(0.f);
    category->fileicon = element.attribute("fileicon").as_string("");
    category->difflevel = element.attribute("difflevel").as_int(1);
    category->onlyone = element.attribute("onlyone").as_bool(true);
    category->type = categoryType(element.attribute("type").as_string(""));
    return category;
}

std::unique_ptr<configObject> readObject(const pugi::xml_node& element, const configCategory& category)
{
    auto object = std::make_unique<configObject>();
    object->id = element.attribute("id").as_int(-1);
    object->idowner = element.attribute("idowner").as_int(-1);
    object->file1 = element.attribute("file1").as_string("");
    object->file2 = element.attribute("file2").as_string("");
    // Layers fall back in a chain: level1 to the category's level, level2 to level1, so level1
    // must be read first. In a category of level 4, an object with only level1="6" gets 6 and 6,
    // one with neither gets 4 and 4.
    object->level1 = element.attribute("level1").as_int(category.level);
    object->level2 = element.attribute("level2").as_int(object->level1);
    object->offsetx = float(element.attribute("offsetx").as_int(0));
    object->offsety = float(element.attribute("offsety").as_int(0));
    object->isDefault = element.attribute("default").as_bool(false);
    object->radius = element.attribute("radius").as_int(3);
    object->difflevel = element.attribute("difflevel").as_int(1);
    object->idCategory = category.id;
    return object;
}

}  // namespace

void modelPackConfig::loadCharacter(int packId, int configurationId, int characterId)
{
    auto bytes = engine::FileUtils::getInstance().getDataFromFile(kCatalogueFile);
    // `text` only views the bytes, which stay alive in `bytes` until the call below has returned.
    const std::string_view text = bytes ? std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())
                                        : std::string_view();
    loadCharacterFromText(text, packId, configurationId, characterId);
}

void modelPackConfig::loadCharacterFromText(std::string_view xml, int packId, int configurationId, int characterId)
{
    // The old figure goes and the ids are stored before parsing, so after a failed load the
    // catalogue is empty while the ids name the figure asked for.
    unloadCharacter();
    currentPackageId_ = packId;
    currentConfigurationId_ = configurationId;
    currentCharacterId_ = characterId;

    pugi::xml_document document;
    // A damaged file gives no figure rather than the part of one that parsed.
    if (!document.load_buffer(xml.data(), xml.size())) return;
    const std::string character = characterPath(packId, configurationId, characterId);
    for (const pugi::xpath_node& found : document.select_nodes((character + "/category").c_str())) {
        std::unique_ptr<configCategory> category = readCategory(found.node());
        // The query starts from the category id, not from `found`, so two category elements with
        // one id each collect the objects of both.
        const std::string objects = character + "/category[@id='" + std::to_string(category->id) + "']/object";
        for (const pugi::xpath_node& item : document.select_nodes(objects.c_str())) {
            std::unique_ptr<configObject> object = readObject(item.node(), *category);
            category->deleteNotAllow = object->isDefault;
            category->objects[object->id] = std::move(object);
        }
        const int id = category->id;
        categories_[id] = std::move(category);
    }
}

void modelPackConfig::unloadCharacter() { categories_.clear(); }

void modelPackConfig::getDefaultObjects(std::vector<const configObject*>& out) const
{
    for (const auto& [id, category] : categories_) {
        // A body category without objects has no outline to give.
        if (category->type == body && !category->objects.empty()) out.push_back(category->objects.begin()->second.get());
        for (const auto& [objectId, object] : category->objects) {
            if (object->isDefault) out.push_back(object.get());
        }
    }
}

const configCategory* modelPackConfig::getCategory(int categoryId) const
{
    auto it = categories_.find(categoryId);
    return it == categories_.end() ? nullptr : it->second.get();
}

const configObject* modelPackConfig::getObject(int objectId, int categoryId) const
{
    const configCategory* category = getCategory(categoryId);
    return category ? category->getObject(objectId) : nullptr;
}

}  // namespace dunedig
