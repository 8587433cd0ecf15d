#pragma once
// Records of the piece catalogue ("imageData.xml"): a figure's categories of pieces and
// the pieces (objects) in each. Positions are design pixels from the figure's top-left
// corner, y downwards, as the file writes them.

#include <map>
#include <memory>
#include <string>

namespace dunedig {

/// background 0, dress 1 (pieces the player places), body 2 (the figure's outline,
/// whose first object is always loaded with the figure).
enum enCategoryType { background = 0, dress = 1, body = 2 };

/// One piece: its front picture, an optional back picture drawn in another layer, where it
/// belongs and the piece it depends on.
struct configObject {
    int id = -1;
    /// The category it was read from.
    int idCategory = 0;
    /// Placed when the figure is loaded.
    bool isDefault = false;
    /// The piece this one depends on; below 1: none.
    int idowner = -1;
    std::string file1;
    /// Empty: the piece has no back part.
    std::string file2;
    int level1 = 1;
    int level2 = 1;
    /// Carried into the piece; the placement test uses a fixed tolerance instead.
    int radius = 3;
    int difflevel = 1;
    /// Relative to the category's x, y.
    float offsetx = 0.f;
    float offsety = 0.f;
};

/// One category of a figure; owns its objects, ordered by id.
struct configCategory {
    std::map<int, std::unique_ptr<configObject>> objects;
    int id = 0;
    /// Default drawing layer of the category's pieces.
    int level = 1;
    /// Read, not used by the game.
    std::string fileicon;
    float x = 0.f;
    float y = 0.f;
    /// At most one of its pieces lies on the figure at a time.
    bool onlyone = true;
    int difflevel = 1;
    /// The `default` flag of the category's last object in the file.
    bool deleteNotAllow = false;
    enCategoryType type = background;

    /// Null when the category has no object of that id.
    const configObject* getObject(int objectId) const
    {
        auto it = objects.find(objectId);
        return it == objects.end() ? nullptr : it->second.get();
    }
};

}  // namespace dunedig
