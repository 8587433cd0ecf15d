#include "game/ProgressFile.h"

#include <optional>
#include <sstream>

#include <pugixml.hpp>

#include "engine/core/FileUtils.h"
#include "framework/services/Trace.h"

namespace dunedig {
namespace {

constexpr const char* kRoot = "oggetti";
constexpr const char* kEntry = "obj";
constexpr const char* kIdAttribute = "id";
constexpr const char* kFoundAttribute = "found";

engine::FileUtils& files() { return engine::FileUtils::getInstance(); }

std::optional<std::vector<uint8_t>> readBytes() { return files().getDataFromFile(ProgressFile::path()); }

/// The parsed file, or nullopt when it is missing, unreadable or not well-formed.
/// pugixml keeps what it parsed before an error; that part must never be saved
/// back, as it would turn a damaged file into a valid one missing entries.
std::optional<pugi::xml_document> loadDocument()
{
    auto bytes = readBytes();
    if (!bytes) return std::nullopt;
    std::optional<pugi::xml_document> doc(std::in_place);
    if (!doc->load_buffer(bytes->data(), bytes->size())) return std::nullopt;
    return doc;
}

bool isFoundValue(pugi::xml_node entry) { return entry.attribute(kFoundAttribute).as_int(0) == 1; }

pugi::xml_node entryFor(pugi::xml_document& doc, int key)
{
    for (pugi::xml_node entry : doc.child(kRoot).children(kEntry)) {
        if (entry.attribute(kIdAttribute).as_int(0) == key) return entry;
    }
    return {};
}

void appendEntry(pugi::xml_node root, int key, bool found)
{
    pugi::xml_node entry = root.append_child(kEntry);
    entry.append_attribute(kIdAttribute).set_value(key);
    entry.append_attribute(kFoundAttribute).set_value(found ? 1 : 0);
}

bool save(const pugi::xml_document& doc)
{
    std::ostringstream text;
    doc.save(text, "\t", pugi::format_default, pugi::encoding_utf8);
    if (!files().writeStringToFile(ProgressFile::kFileName, text.str())) return false;
    Trace::getInstance().write("progress", {{"file", std::string(ProgressFile::kFileName)}});
    return true;
}

bool writeSites(const SiteList& sites, bool withFlags)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(kRoot);
    for (const auto& site : sites) appendEntry(root, site.getKey(), withFlags && site.getFound());
    return save(doc);
}

}  // namespace

std::string ProgressFile::path() { return files().getWritablePath() + std::string(kFileName); }

bool ProgressFile::exists() { return files().isFileExist(path()); }

bool ProgressFile::create(const SiteList& sites) { return writeSites(sites, false); }

bool ProgressFile::write(const SiteList& sites) { return writeSites(sites, true); }

bool ProgressFile::load(SiteList& sites)
{
    auto doc = loadDocument();
    if (!doc) return false;
    size_t entries = 0;
    for (pugi::xml_node entry : doc->child(kRoot).children(kEntry)) {
        ++entries;
        int key = entry.attribute(kIdAttribute).as_int(0);
        for (auto& site : sites) {
            if (site.getKey() == key) {
                site.setFound(isFoundValue(entry));
                break;
            }
        }
    }
    return entries == sites.size();
}

bool ProgressFile::setAside()
{
    auto bytes = readBytes();
    if (!bytes || bytes->empty()) return true;
    std::string copyName = std::string(kFileName) + std::string(kSetAsideSuffix);
    return files().writeStringToFile(copyName, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

MigrationResult ProgressFile::migrate(const SiteList& sites)
{
    if (!exists()) return MigrationResult::NoFile;
    auto doc = loadDocument();
    // A file without our root cannot take entries; the map rebuilds it.
    if (!doc || !doc->child(kRoot)) return MigrationResult::Unreadable;
    std::vector<int> missing;
    for (const auto& site : sites) {
        if (!entryFor(*doc, site.getKey())) missing.push_back(site.getKey());
    }
    if (missing.empty()) return MigrationResult::UpToDate;
    pugi::xml_node root = doc->child(kRoot);
    for (int key : missing) appendEntry(root, key, false);
    return save(*doc) ? MigrationResult::Extended : MigrationResult::WriteFailed;
}

bool ProgressFile::isFound(int key)
{
    auto doc = loadDocument();
    return doc && isFoundValue(entryFor(*doc, key));
}

bool ProgressFile::setFound(int key, bool found)
{
    auto doc = loadDocument();
    if (!doc) return false;
    pugi::xml_node entry = entryFor(*doc, key);
    if (!entry) return false;
    pugi::xml_attribute attribute = entry.attribute(kFoundAttribute);
    if (!attribute) attribute = entry.append_attribute(kFoundAttribute);
    attribute.set_value(found ? 1 : 0);
    return save(*doc);
}

FindRecord ProgressFile::recordFind(int key)
{
    auto doc = loadDocument();
    if (!doc) return FindRecord::Unreadable;
    pugi::xml_node entry = entryFor(*doc, key);
    if (!entry) return FindRecord::NoEntry;
    if (isFoundValue(entry)) return FindRecord::AlreadyRecorded;
    pugi::xml_attribute attribute = entry.attribute(kFoundAttribute);
    if (!attribute) attribute = entry.append_attribute(kFoundAttribute);
    attribute.set_value(1);
    return save(*doc) ? FindRecord::Recorded : FindRecord::WriteFailed;
}

bool ProgressFile::remove() { return files().removeFile(kFileName); }

}  // namespace dunedig
