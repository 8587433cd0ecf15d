#include "engine/render/text/FontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/FileUtils.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

struct Library {
    FT_Library handle = nullptr;
    ~Library()
    {
        if (handle) FT_Done_FreeType(handle);
    }
};

using FontBytes = std::vector<uint8_t>;

// Shared by every face alive; goes with the last of them. The maps are never destroyed
// so that an atlas outliving static destruction still finds them.
std::shared_ptr<Library> sharedLibrary()
{
    static auto* weak = new std::weak_ptr<Library>();
    if (auto live = weak->lock()) return live;
    auto library = std::make_shared<Library>();
    if (FT_Init_FreeType(&library->handle) != 0) return nullptr;
    *weak = library;
    return library;
}

// FreeType reads the face from memory for as long as it is open; a big file (the CJK
// fallback) is read once however many sizes use it.
std::shared_ptr<const FontBytes> sharedBytes(const std::string& path)
{
    static auto* cache = new std::map<std::string, std::weak_ptr<const FontBytes>>();
    if (auto it = cache->find(path); it != cache->end()) {
        if (auto live = it->second.lock()) return live;
    }
    auto data = FileUtils::getInstance().getDataFromFile(path);
    if (!data || data->empty()) return nullptr;
    auto bytes = std::make_shared<const FontBytes>(std::move(*data));
    (*cache)[path] = bytes;
    return bytes;
}

using RegistryKey = std::pair<std::string, float>;
std::map<RegistryKey, FontAtlas*>& registry()
{
    static auto* atlases = new std::map<RegistryKey, FontAtlas*>();
    return *atlases;
}

uint32_t readU32(const FontBytes& b, size_t at)
{
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 3]);
}

// FreeType opens a TrueType file cut short and then reads its missing glyphs as empty, so
// such a file would give a label that draws nothing. Every table the first face's directory
// names must lie inside the file. Files that are not sfnt (or a collection of them) pass
// and are left to FreeType.
bool sfntTablesInside(const FontBytes& bytes)
{
    if (bytes.size() < 12) return true;
    size_t directory = 0;
    if (readU32(bytes, 0) == 0x74746366) {  // 'ttcf': the first face's directory follows the header
        if (bytes.size() < 16) return false;
        directory = readU32(bytes, 12);
        if (directory > bytes.size() - 12) return false;
    }
    uint32_t version = readU32(bytes, directory);
    if (version != 0x00010000 && version != 0x4F54544F && version != 0x74727565) return true;  // 1.0, 'OTTO', 'true'
    size_t tables = size_t(bytes[directory + 4]) << 8 | bytes[directory + 5];
    if (directory + 12 + tables * 16 > bytes.size()) return false;
    for (size_t i = 0; i < tables; ++i) {
        size_t record = directory + 12 + i * 16;
        uint64_t offset = readU32(bytes, record + 8), length = readU32(bytes, record + 12);
        if (offset + length > bytes.size()) return false;
    }
    return true;
}

int nextPowerOfTwo(int v)
{
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

}  // namespace

struct FontAtlas::FaceHandle {
    std::shared_ptr<Library> library;
    std::shared_ptr<const FontBytes> bytes;
    FT_Face face = nullptr;
    ~FaceHandle()
    {
        if (face) FT_Done_Face(face);
    }
};

FontAtlas* FontAtlas::get(std::string_view fontFile, float fontSize)
{
    if (!std::isfinite(fontSize) || fontSize <= 0.f || fontFile.empty()) return nullptr;
    std::string path = fontFile.front() == '/' ? std::string(fontFile)
                                               : FileUtils::getInstance().fullPathForFilename(fontFile);
    if (path.empty()) return nullptr;
    if (auto it = registry().find({path, fontSize}); it != registry().end()) return it->second;
    return createAutoreleased<FontAtlas>(path, fontSize);
}

size_t FontAtlas::liveAtlasCount() { return registry().size(); }

FontAtlas::FontAtlas() = default;

FontAtlas::~FontAtlas()
{
    if (registered_) registry().erase({path_, fontSize_});
}

bool FontAtlas::init(const std::string& path, float fontSize)
{
    auto handle = std::make_unique<FaceHandle>();
    handle->library = sharedLibrary();
    handle->bytes = sharedBytes(path);
    if (!handle->library || !handle->bytes) return false;
    if (!sfntTablesInside(*handle->bytes)) return false;
    if (FT_New_Memory_Face(handle->library->handle, handle->bytes->data(), FT_Long(handle->bytes->size()), 0,
                           &handle->face) != 0) {
        handle->face = nullptr;
        return false;
    }
    FT_Face face = handle->face;
    if (!FT_IS_SCALABLE(face)) return false;
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);  // most fonts have it selected already

    rasterSize_ = std::clamp(int(std::lround(fontSize)), 1, kMaxRasterSize);
    scale_ = fontSize / float(rasterSize_);
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(rasterSize_)) != 0) return false;
    FT_UInt probe = FT_Get_Char_Index(face, 'A');
    if (FT_Load_Glyph(face, probe, FT_LOAD_NO_BITMAP) != 0) return false;

    const FT_Size_Metrics& metrics = face->size->metrics;
    float ascender = float(metrics.ascender) / 64.f;
    float descender = float(metrics.descender) / 64.f;
    float height = std::max(float(metrics.height) / 64.f, ascender - descender);
    // A font with broken vertical metrics still gets usable lines.
    lineHeight_ = (height > 0.f ? height : float(rasterSize_) * 1.2f) * scale_;
    ascender_ = (ascender > 0.f ? ascender : float(rasterSize_) * 0.8f) * scale_;
    hasKerning_ = FT_HAS_KERNING(face);
    pageSide_ = std::clamp(nextPowerOfTwo(rasterSize_ * 16), 256, kMaxPageSide);

    face_ = std::move(handle);
    path_ = path;
    fontSize_ = fontSize;
    registry()[{path_, fontSize_}] = this;
    registered_ = true;
    return true;
}

bool FontAtlas::hasGlyph(char32_t cp) const { return FT_Get_Char_Index(face_->face, FT_ULong(cp)) != 0; }

const Glyph& FontAtlas::glyph(char32_t cp)
{
    auto it = glyphs_.find(cp);
    if (it == glyphs_.end()) it = glyphs_.emplace(cp, rasterise(cp)).first;
    return it->second;
}

float FontAtlas::kerning(char32_t left, char32_t right) const
{
    if (!hasKerning_) return 0.f;
    FT_Face face = face_->face;
    FT_Vector delta{};
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, FT_ULong(left)), FT_Get_Char_Index(face, FT_ULong(right)),
                       FT_KERNING_DEFAULT, &delta) != 0)
        return 0.f;
    return float(delta.x) / 64.f * scale_;
}

Glyph FontAtlas::rasterise(char32_t cp)
{
    Glyph glyph;
    FT_Face face = face_->face;
    FT_UInt index = FT_Get_Char_Index(face, FT_ULong(cp));
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return glyph;
    FT_GlyphSlot slot = face->glyph;
    glyph.advance = float(slot->advance.x) / 64.f * scale_;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;

    const FT_Bitmap& bitmap = slot->bitmap;
    const int width = int(bitmap.width), height = int(bitmap.rows);
    const bool gray = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
    if (width <= 0 || height <= 0 || !bitmap.buffer || (!gray && bitmap.pixel_mode != FT_PIXEL_MODE_MONO))
        return glyph;
    // One empty texel around every glyph keeps linear filtering from bleeding neighbours in.
    int page = 0, x = 0, y = 0;
    if (!pack(width + 2, height + 2, page, x, y)) return glyph;

    PageData& target = pages_[size_t(page)];
    const int side = pageSide_;
    const int pitch = bitmap.pitch;
    const int levels = gray && bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
    uint8_t* pixels = target.image.data();
    for (int row = 0; row < height; ++row) {
        const uint8_t* src = pitch >= 0 ? bitmap.buffer + size_t(row) * size_t(pitch)
                                        : bitmap.buffer + size_t(height - 1 - row) * size_t(-pitch);
        uint8_t* dst = pixels + (size_t(y + 1 + row) * size_t(side) + size_t(x + 1)) * 4;
        for (int col = 0; col < width; ++col) {
            int coverage = gray ? src[col] * 255 / levels : ((src[col >> 3] >> (7 - (col & 7))) & 1) * 255;
            uint8_t c = uint8_t(std::min(coverage, 255));
            dst[col * 4 + 0] = dst[col * 4 + 1] = dst[col * 4 + 2] = dst[col * 4 + 3] = c;
        }
    }
    target.dirty = true;

    glyph.left = float(slot->bitmap_left) * scale_;
    glyph.top = float(slot->bitmap_top) * scale_;
    glyph.width = float(width) * scale_;
    glyph.height = float(height) * scale_;
    glyph.page = page;
    glyph.u0 = float(x + 1) / float(side);
    glyph.v0 = float(y + 1) / float(side);
    glyph.u1 = float(x + 1 + width) / float(side);
    glyph.v1 = float(y + 1 + height) / float(side);
    return glyph;
}

bool FontAtlas::pack(int width, int height, int& page, int& x, int& y)
{
    const int side = pageSide_;
    if (width > side || height > side) return false;
    // Best-fitting shelf first; a shelf much taller than the glyph only when nothing else is left.
    for (bool picky : {true, false}) {
        for (size_t p = 0; p < pages_.size(); ++p) {
            PageData& data = pages_[p];
            Shelf* best = nullptr;
            for (Shelf& shelf : data.shelves) {
                if (shelf.height < height || shelf.x + width > side) continue;
                if (picky && shelf.height > height + height / 2 + 2) continue;
                if (!best || shelf.height < best->height) best = &shelf;
            }
            if (!best && picky && data.nextShelfY + height <= side) {
                data.shelves.push_back({data.nextShelfY, height, 0});
                data.nextShelfY += height;
                best = &data.shelves.back();
            }
            if (best) {
                page = int(p);
                x = best->x;
                y = best->y;
                best->x += width;
                return true;
            }
        }
    }
    if (int(pages_.size()) >= kMaxPages) return false;
    PageData fresh;
    if (!fresh.image.initWithPixels(side, side, std::vector<uint8_t>(size_t(side) * size_t(side) * 4, 0), true))
        return false;
    fresh.shelves.push_back({0, height, width});
    fresh.nextShelfY = height;
    pages_.push_back(std::move(fresh));
    page = int(pages_.size()) - 1;
    x = 0;
    y = 0;
    return true;
}

Texture2D* FontAtlas::pageTexture(int page)
{
    if (page < 0 || page >= int(pages_.size())) return nullptr;
    PageData& data = pages_[size_t(page)];
    if (data.dirty) {
        // Replaced whole: a frame that already queued the old texture keeps it alive.
        data.dirty = false;
        data.texture = Texture2D::createWithImage(data.image, TextureFilter::Linear);
    }
    return data.texture.get();
}

const Image& FontAtlas::pageImage(int page) const
{
    static const Image kEmpty;
    if (page < 0 || page >= int(pages_.size())) return kEmpty;
    return pages_[size_t(page)].image;
}

}  // namespace engine
