#pragma once
// The size of a find as "DinoData.xml" records it. The puzzle page's own flow does not
// read it; it is kept for tools and other callers.

#include <memory>
#include <string_view>

namespace dunedig {

class DinoDataObj {
public:
    static constexpr const char* kFile = "DinoData.xml";

    /// The record of GameManager's current key; null when the file or the key is missing.
    /// When several records carry the key, the last one.
    static std::unique_ptr<DinoDataObj> getDinoData();
    /// The same for `key` from the text of such a file.
    static std::unique_ptr<DinoDataObj> fromText(std::string_view xml, int key);

    int getKey() const { return key_; }
    void setKey(int key) { key_ = key; }
    float getWidth() const { return width_; }
    void setWidth(float width) { width_ = width; }
    float getHeight() const { return height_; }
    void setHeight(float height) { height_ = height; }

private:
    int key_ = 0;
    float width_ = 0.f;
    float height_ = 0.f;
};

}  // namespace dunedig
