// The progress file "found_file.xml": read as the map reads it, then migrated and given a
// find on disk as the start-up and the puzzle page do. Whatever the bytes, no find that a
// readable file holds may be lost, and a file that does not read is never written over.

#include <set>

#include "engine/core/FileUtils.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/ScratchFolder.h"
#include "game/ProgressFile.h"

namespace {

using dunedig::ProgressFile;
using dunedig::ProgressRead;

std::set<int> findsOf(const ProgressRead& file)
{
    std::set<int> keys;
    for (const dunedig::ProgressEntry& entry : file.entries) {
        if (entry.found) keys.insert(entry.key);
    }
    return keys;
}

const dunedig::SiteList& packSites()
{
    static const dunedig::SiteList sites = dunedig::loadPositions();
    return sites;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzzsupport::ScratchFolder folder;
    const std::string_view text = fuzzsupport::asText(data, size);
    const ProgressRead before = ProgressFile::parse(text);

    dunedig::SiteList sites = packSites();
    if (before.state == ProgressRead::State::Parsed) ProgressFile::applyEntries(sites, before.entries);
    FUZZ_CHECK(static_cast<size_t>(dunedig::countFound(sites)) <= findsOf(before).size());

    if (!engine::FileUtils::getInstance().writeStringToFile(ProgressFile::kFileName, text)) return 0;
    ProgressFile::migrate(packSites());
    ProgressFile::recordFind(packSites().empty() ? 1 : packSites().front().getKey());
    const ProgressRead after = ProgressFile::read();
    if (before.state == ProgressRead::State::Parsed) {
        FUZZ_CHECK(after.state == ProgressRead::State::Parsed);
        const std::set<int> kept = findsOf(after);
        for (int key : findsOf(before)) FUZZ_CHECK(kept.count(key) == 1);
    } else {
        const std::string now = engine::FileUtils::getInstance().getStringFromFile(ProgressFile::path());
        FUZZ_CHECK(now == text);
    }
    return 0;
}
