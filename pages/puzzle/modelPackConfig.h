#pragma once
// The piece catalogue of one figure, read from "imageData.xml": configurations hold packs,
// packs hold characters (figures), characters hold categories of pieces.
//
// A missing or unreadable file, or a figure the file lacks, leaves the catalogue empty;
// absent attributes take their defaults; of two categories (or two objects of a category)
// with the same id the one read last wins.

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "pages/puzzle/configCategory.h"

namespace dunedig {

class modelPackConfig {
public:
    static constexpr const char* kCatalogueFile = "imageData.xml";

    modelPackConfig() = default;
    virtual ~modelPackConfig() = default;
    modelPackConfig(const modelPackConfig&) = delete;
    modelPackConfig& operator=(const modelPackConfig&) = delete;

    /// Replaces the contents with the categories of the figure `characterId` of that pack and
    /// configuration, read from the asset "imageData.xml".
    void loadCharacter(int packId, int configurationId, int characterId);
    /// The same from the text of a catalogue file.
    void loadCharacterFromText(std::string_view xml, int packId, int configurationId, int characterId);
    /// Frees every category and its objects.
    void unloadCharacter();

    /// Appends the pieces placed when the figure is loaded: per category in ascending id,
    /// a body category's first object, then the category's objects marked default. The
    /// pointers stay the catalogue's.
    void getDefaultObjects(std::vector<const configObject*>& out) const;

    /// Ordered by category id; owned by the catalogue.
    const std::map<int, std::unique_ptr<configCategory>>& getCategories() const { return categories_; }
    /// Null when the figure has no such category.
    const configCategory* getCategory(int categoryId) const;
    /// Null when the category or the object is missing.
    const configObject* getObject(int objectId, int categoryId) const;

    // --- virtual operations, in slot order ---------------------------------------------
    virtual int getCurrentPackageId() const { return currentPackageId_; }
    virtual void setCurrentPackageId(int id) { currentPackageId_ = id; }
    virtual int getCurrentConfigurationId() const { return currentConfigurationId_; }
    virtual void setCurrentConfigurationId(int id) { currentConfigurationId_ = id; }
    virtual int getCurrentCharacterId() const { return currentCharacterId_; }
    virtual void setCurrentCharacterId(int id) { currentCharacterId_ = id; }

private:
    std::map<int, std::unique_ptr<configCategory>> categories_;
    int currentPackageId_ = 0;
    int currentConfigurationId_ = 0;
    int currentCharacterId_ = 0;
};

}  // namespace dunedig
