/*
 * Turns one record of the XML file into a DinoDataObj: getDinoData supplies the file's bytes and
 * the current key, and fromText does the parsing and the search, so it also works on text from
 * elsewhere.
 */
#include "pages/puzzle/DinoDataObj.h"

#include <string>

#include <pugixml.hpp>

#include "engine/core/FileUtils.h"
#include "game/GameManager.h"

namespace dunedig {

std::unique_ptr<DinoDataObj> DinoDataObj::getDinoData()
{
    auto bytes = engine::FileUtils::getInstance().getDataFromFile(kFile);
    if (!bytes) return nullptr;
    return fromText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                    GameManager::sharedInstance().getKey());
}

std::unique_ptr<DinoDataObj> DinoDataObj::fromText(std::string_view xml, int key)
{
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size())) return nullptr;
    // The key is an integer written in decimal: nothing from outside reaches the expression.
    const std::string path = "dinoData/key[@id='" + std::to_string(key) + "']";
    pugi::xml_node found;
    // Each match overwrites the one before, so the last is kept; with no match the node stays null
    // and tests false below.
    for (const pugi::xpath_node& match : document.select_nodes(path.c_str())) found = match.node();
    if (!found) return nullptr;
    auto record = std::make_unique<DinoDataObj>();
    record->key_ = found.attribute("id").as_int(0);
    // A missing width or height gives 0, not a failed load.
    record->width_ = found.child("width").text().as_float(0.f);
    record->height_ = found.child("height").text().as_float(0.f);
    return record;
}

}  // namespace dunedig
