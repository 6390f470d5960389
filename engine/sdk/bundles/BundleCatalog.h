#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdk {

enum class BundleAssetType { Data, Atlas };

// The allow-list of the asset-bundle stand-in, read from <bundles>/catalog.json:
// {"bundles": {"<name>": {"size": bytes}}, "assets": {"<key>": {"bundle", "type": "data"|"atlas",
// "file"}}, "labels": {"<label>": ["<key>", ...]}}. Only its keys can be asked for, and every
// file it names must stay inside the bundles folder; a request never builds a path itself.
class BundleCatalog {
public:
    struct Asset {
        std::string key;
        std::string bundle;
        BundleAssetType type = BundleAssetType::Data;
        std::filesystem::path file;  // resolved, inside the folder
    };

    // Throws std::runtime_error naming what is wrong.
    static BundleCatalog Load(const std::filesystem::path& folder);
    static BundleCatalog Parse(std::string_view text, const std::filesystem::path& folder);

    const Asset* Find(std::string_view key) const;
    // The assets of a key or label; empty when it is neither (or not a well-formed key).
    std::vector<const Asset*> Resolve(std::string_view keyOrLabel) const;
    std::int64_t BundleSize(const std::string& bundle) const;
    const std::filesystem::path& Folder() const { return _folder; }

    // Letters, digits and "_-./ ", no "..", at most 200 characters.
    static bool IsWellFormedKey(std::string_view key);

private:
    std::filesystem::path _folder;
    std::map<std::string, std::int64_t, std::less<>> _bundles;
    std::map<std::string, Asset, std::less<>> _assets;
    std::map<std::string, std::vector<std::string>, std::less<>> _labels;
};

}  // namespace engine::sdk
