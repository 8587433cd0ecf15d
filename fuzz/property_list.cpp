// Property lists (sprite sheets, animation lists, particle files): the value tree and the
// "{x,y}" geometry strings that sheet tools write inside it.

#include <cmath>

#include "engine/base/PropertyList.h"
#include "fuzz/support/FuzzInput.h"

namespace {

using engine::PlistValue;

void visit(const PlistValue& value, int depth)
{
    FUZZ_CHECK(depth <= engine::plist::kMaxDepth + 1);
    if (value.isDict()) FUZZ_CHECK(value.keys().size() == value.values().size());
    if (value.isString()) {
        const std::string& text = value.asString();
        if (auto point = engine::plist::parsePoint(text)) FUZZ_CHECK(std::isfinite(point->x) && std::isfinite(point->y));
        if (auto size = engine::plist::parseSize(text)) FUZZ_CHECK(std::isfinite(size->width) && std::isfinite(size->height));
        if (auto rect = engine::plist::parseRect(text)) {
            FUZZ_CHECK(std::isfinite(rect->origin.x) && std::isfinite(rect->size.width));
        }
    }
    if (value.isNumber() && !value.isBeyondFloat()) FUZZ_CHECK(std::isfinite(value.asFloat()));
    (void)value.asInt();
    (void)value.asBool();
    for (const PlistValue& child : value.values()) visit(child, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    visit(engine::plist::parse(fuzzsupport::asText(data, size)), 0);
    return 0;
}
