/*
 * Reads the bundle catalogue and answers lookups by key or label. Parse checks the whole document
 * and throws on the first fault, so a catalogue that exists has consistent references between its
 * labels, assets and bundles. The lookups rely on this and do not check those references again.
 */
#include "engine/sdk/bundles/BundleCatalog.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/files/Files.h"

namespace engine::sdk {
namespace {

// The file, when it is a plain relative path that stays inside the folder (links included).
std::optional<std::filesystem::path> Inside(const std::filesystem::path& folder,
                                            const std::string& relative) {
    // These tests look at the text alone, before the disk is consulted. An empty name has to be
    // refused because it would resolve to the folder itself.
    const std::filesystem::path path(relative);
    if (relative.empty() || path.is_absolute() || relative.find("://") != std::string::npos)
        return std::nullopt;
    for (const auto& part : path) {
        if (part == "..") return std::nullopt;
    }
    std::error_code error;
    const auto base = std::filesystem::weakly_canonical(folder, error);
    // weakly_canonical resolves links in the part of the path that exists and accepts a missing
    // rest, so an absent file passes here and fails only when it is read.
    const auto full = std::filesystem::weakly_canonical(folder / path, error);
    if (error) return std::nullopt;
    // Compares whole path components: for base /a/bundles, /a/bundles/x.json matches to the end of
    // base, while /a/bundles2/x.json differs at the second name, which a plain string prefix test
    // would miss.
    auto [end, unused] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    if (end != base.end()) return std::nullopt;
    return full;
}

}  // namespace

bool BundleCatalog::IsWellFormedKey(std::string_view key) {
    // Refuses two dots anywhere, so "a..b" is rejected as well as "../b".
    if (key.empty() || key.size() > 200 || key.find("..") != std::string_view::npos) return false;
    for (char c : key) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.' || c == '/' || c == ' ';
        if (!ok) return false;
    }
    return true;
}

BundleCatalog BundleCatalog::Load(const std::filesystem::path& folder) {
    return Parse(Files::ReadAllText(folder / "catalog.json"), folder);
}

BundleCatalog BundleCatalog::Parse(std::string_view text, const std::filesystem::path& folder) {
    // With exceptions off, bad syntax gives a discarded value, which the next test turns into the
    // error type callers expect.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        throw std::runtime_error("the bundle catalogue is not a JSON object");
    BundleCatalog catalog;
    catalog._folder = folder;
    try {
        // The order of the sections matters: assets are checked against the bundles read here, and
        // labels against the assets. A bundle without a size counts as 0 bytes.
        for (const auto& [name, bundle] : document.at("bundles").items()) {
            catalog._bundles[name] = bundle.value("size", std::int64_t{0});
            if (catalog._bundles[name] < 0)
                throw std::runtime_error("bundle " + name + " has a negative size");
        }
        for (const auto& [key, asset] : document.at("assets").items()) {
            if (!IsWellFormedKey(key)) throw std::runtime_error("the key \"" + key + "\" is not well formed");
            Asset entry;
            entry.key = key;
            entry.bundle = asset.at("bundle").get<std::string>();
            if (!catalog._bundles.count(entry.bundle))
                throw std::runtime_error(key + " names an unknown bundle");
            const std::string type = asset.at("type").get<std::string>();
            if (type == "data") {
                entry.type = BundleAssetType::Data;
            } else if (type == "atlas") {
                entry.type = BundleAssetType::Atlas;
            } else {
                throw std::runtime_error(key + " has an unknown type");
            }
            auto file = Inside(folder, asset.at("file").get<std::string>());
            if (!file) throw std::runtime_error(key + " names a file outside the bundles folder");
            entry.file = *file;
            catalog._assets[key] = std::move(entry);
        }
        if (document.contains("labels")) {
            for (const auto& [label, keys] : document.at("labels").items()) {
                for (const auto& key : keys) {
                    if (!catalog._assets.count(key.get<std::string>()))
                        throw std::runtime_error("label " + label + " names an unknown key");
                    catalog._labels[label].push_back(key.get<std::string>());
                }
            }
        }
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("the bundle catalogue is malformed: ") + e.what());
    }
    return catalog;
}

// The pointer refers into this catalogue and is valid only as long as it lives, so a caller that
// outlasts it must copy the asset.
const BundleCatalog::Asset* BundleCatalog::Find(std::string_view key) const {
    auto it = _assets.find(key);
    return it == _assets.end() ? nullptr : &it->second;
}

std::vector<const BundleCatalog::Asset*> BundleCatalog::Resolve(std::string_view keyOrLabel) const {
    if (!IsWellFormedKey(keyOrLabel)) return {};
    // Keys win over labels: a label spelled like an asset key is never reached.
    if (const Asset* asset = Find(keyOrLabel)) return {asset};
    std::vector<const Asset*> assets;
    if (auto it = _labels.find(keyOrLabel); it != _labels.end()) {
        // Find cannot return null here, because Parse refused labels with unknown keys. A key
        // listed twice appears twice in the result.
        for (const auto& key : it->second) assets.push_back(Find(key));
    }
    return assets;
}

std::int64_t BundleCatalog::BundleSize(const std::string& bundle) const {
    auto it = _bundles.find(bundle);
    return it == _bundles.end() ? 0 : it->second;
}

}  // namespace engine::sdk
