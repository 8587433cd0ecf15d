#include "game/ProgressFile.h"

#include <filesystem>
#include <optional>
#include <set>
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

/// How many distinct keys `doc` has found.
size_t findsIn(const pugi::xml_document& doc)
{
    std::set<int> found;
    for (pugi::xml_node entry : doc.child(kRoot).children(kEntry)) {
        if (isFoundValue(entry)) found.insert(entry.attribute(kIdAttribute).as_int(0));
    }
    return found.size();
}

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
    // Finds are only ever added; the way back to none is the parents' reset, a deletion.
    if (auto current = loadDocument(); current && current->child(kRoot) && findsIn(*current) > findsIn(doc)) {
        return false;
    }
    std::ostringstream text;
    doc.save(text, "\t", pugi::format_default, pugi::encoding_utf8);
    if (!files().writeStringToFile(ProgressFile::kFileName, text.str())) return false;
    Trace::getInstance().write("progress", {{"file", std::string(ProgressFile::kFileName)}});
    return true;
}

bool writeSites(const SiteList& sites, bool withFlags, const std::vector<ProgressEntry>& otherEntries)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(kRoot);
    for (const auto& site : sites) appendEntry(root, site.getKey(), withFlags && site.getFound());
    for (const ProgressEntry& entry : otherEntries) appendEntry(root, entry.key, entry.found);
    return save(doc);
}

std::string setAsideName(int copy)
{
    std::string name = std::string(ProgressFile::kFileName) + std::string(ProgressFile::kSetAsideSuffix);
    return copy == 0 ? name : name + "." + std::to_string(copy);
}

}  // namespace

std::string ProgressFile::path() { return files().getWritablePath() + std::string(kFileName); }

bool ProgressFile::exists() { return files().isFileExist(path()); }

bool ProgressFile::create(const SiteList& sites) { return writeSites(sites, false, {}); }

bool ProgressFile::write(const SiteList& sites, const std::vector<ProgressEntry>& otherEntries)
{
    return writeSites(sites, true, otherEntries);
}

ProgressRead ProgressFile::read()
{
    ProgressRead result;
    std::error_code ec;
    if (!std::filesystem::exists(path(), ec) && !ec) return result;
    auto bytes = readBytes();
    if (!bytes) {
        result.state = ProgressRead::State::Inaccessible;
        return result;
    }
    return parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

ProgressRead ProgressFile::parse(std::string_view bytes)
{
    ProgressRead result;
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.data(), bytes.size()) || !doc.child(kRoot)) {
        result.state = ProgressRead::State::Damaged;
        return result;
    }
    result.state = ProgressRead::State::Parsed;
    for (pugi::xml_node entry : doc.child(kRoot).children(kEntry)) {
        result.entries.push_back({entry.attribute(kIdAttribute).as_int(0), isFoundValue(entry)});
    }
    return result;
}

bool ProgressFile::load(SiteList& sites)
{
    ProgressRead file = read();
    return file.state == ProgressRead::State::Parsed && applyEntries(sites, file.entries);
}

bool ProgressFile::applyEntries(SiteList& sites, const std::vector<ProgressEntry>& entries)
{
    bool onePerSite = true;
    for (auto& site : sites) {
        int seen = 0;
        bool found = false;
        for (const ProgressEntry& entry : entries) {
            if (entry.key != site.getKey()) continue;
            ++seen;
            found = found || entry.found;
        }
        if (seen > 0) site.setFound(found);
        onePerSite = onePerSite && seen == 1;
    }
    return onePerSite;
}

bool ProgressFile::setAside()
{
    auto bytes = readBytes();
    if (!bytes || bytes->empty()) return true;
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    const std::string folder = files().getWritablePath();
    for (int copy = 0; copy < kSetAsideCopies; ++copy) {
        const std::string name = setAsideName(copy);
        std::error_code ec;
        if (!std::filesystem::exists(folder + name, ec)) return !ec && files().writeStringToFile(name, text);
        auto kept = files().getDataFromFile(folder + name);
        if (kept && *kept == *bytes) return true;
    }
    return false;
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
