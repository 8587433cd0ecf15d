#pragma once
// One font file at one size: its FreeType face, the metrics of its glyphs and the atlas
// pages the rasterised glyphs are packed into.
//
// Pages are premultiplied white RGBA (coverage in every channel), so a glyph quad takes its
// colour from the vertex colour like any other quad. Glyphs are rasterised on first use,
// on the CPU; a page reaches GL only when a label draws it, so layout needs no GL context.
// Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"

namespace engine {

class Texture2D;

/// A rasterised glyph, in points (label units), y up from the baseline.
struct Glyph {
    float advance = 0.f;
    /// Ink box: left edge from the pen, top edge above the baseline, and its size.
    float left = 0.f, top = 0.f, width = 0.f, height = 0.f;
    /// Atlas page holding the ink, or -1 when there is none (spaces, glyphs that did not fit).
    int page = -1;
    /// Ink box on the page; v = 0 is the page's top row.
    float u0 = 0.f, v0 = 0.f, u1 = 0.f, v1 = 0.f;
};

class FontAtlas : public Ref {
public:
    /// Sizes above this are rasterised at it and the quads scaled up, so that one glyph
    /// always fits a page.
    static constexpr int kMaxRasterSize = 256;
    static constexpr int kMaxPageSide = 1024;
    /// Past this many pages new glyphs are laid out but have no ink.
    static constexpr int kMaxPages = 8;

    /// The atlas of `fontFile` (asset name or absolute path, resolved through FileUtils) at
    /// `fontSize` points. Labels asking for the same file and size share one atlas: the
    /// result is the live one when there is one (retain it to keep it), else a new
    /// autoreleased one. Null when the file is missing, unreadable or not a font, or the
    /// size is not a positive number. A .ttc collection opens its first face.
    static FontAtlas* get(std::string_view fontFile, float fontSize);

    /// True when the font maps `cp` to a glyph of its own (not the missing-glyph box).
    bool hasGlyph(char32_t cp) const;
    /// Rasterises and packs `cp` on first use; a code point the font lacks gets its
    /// missing-glyph box. The reference stays valid for the atlas's lifetime.
    const Glyph& glyph(char32_t cp);
    /// Pen adjustment between two code points from the font's kerning table (0 without one).
    float kerning(char32_t left, char32_t right) const;
    /// Baseline-to-baseline distance and top-of-line-to-baseline distance, in points.
    float lineHeight() const { return lineHeight_; }
    float ascender() const { return ascender_; }

    int pageCount() const { return int(pages_.size()); }
    /// Side of every page, in pixels.
    int pageSide() const { return pageSide_; }
    /// The GL texture of `page`, first uploading glyphs added since the last call. Needs a
    /// current GL context; null when GL refuses the texture or the page does not exist.
    Texture2D* pageTexture(int page);
    /// The pixels of `page` as rasterised so far (tests, debugging); empty for a bad index.
    const Image& pageImage(int page) const;

    /// The resolved path and the size asked for.
    const std::string& path() const { return path_; }
    float fontSize() const { return fontSize_; }
    int rasterSize() const { return rasterSize_; }

    /// Atlases alive now (leak checks: they go with the last label using them).
    static size_t liveAtlasCount();

    FontAtlas();
    bool init(const std::string& path, float fontSize);

protected:
    ~FontAtlas() override;

private:
    struct Shelf {
        int y, height, x;
    };
    Glyph rasterise(char32_t cp);
    bool pack(int width, int height, int& page, int& x, int& y);

    struct FaceHandle;
    std::unique_ptr<FaceHandle> face_;
    std::string path_;
    float fontSize_ = 0.f;
    int rasterSize_ = 0;
    float scale_ = 1.f;
    float lineHeight_ = 0.f;
    float ascender_ = 0.f;
    bool hasKerning_ = false;
    int pageSide_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
    struct PageData {
        Image image;
        RefPtr<Texture2D> texture;
        bool dirty = true;
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
    };
    std::vector<PageData> pages_;
    bool registered_ = false;
};

}  // namespace engine
