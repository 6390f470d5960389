/*
 * Opens a libcurl shared library at run time and fills a table of function pointers from it. Load
 * opens the file, has Resolve look up each call, and hands the table out only when all were found;
 * otherwise the caller gets null and a reason in `error`. The global set-up runs before the first
 * table is returned, so a caller can go straight to multiInit.
 */
#include "engine/device/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace engine::device {
namespace {

// The pointer type is deduced from the field passed in, so the field's declared signature must
// match the library's function: dlsym cannot check it. `missing` keeps the first name not found.
template <typename Function>
bool Resolve(void* library, const char* symbol, Function& into, std::string& missing) {
    into = reinterpret_cast<Function>(dlsym(library, symbol));
    if (!into && missing.empty()) missing = symbol;
    return into != nullptr;
}

}  // namespace

std::unique_ptr<CurlLibrary> CurlLibrary::Load(const std::string& name, std::string& error) {
    // RTLD_NOW makes unresolved functions fail here, not in a later call; RTLD_LOCAL keeps
    // libcurl's symbols out of other libraries' lookups.
    void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        error = why ? why : name + " cannot be loaded";
        return nullptr;
    }
    auto curl = std::make_unique<CurlLibrary>();
    std::string missing;
    Resolve(library, "curl_global_init", curl->globalInit, missing);
    Resolve(library, "curl_multi_init", curl->multiInit, missing);
    Resolve(library, "curl_multi_cleanup", curl->multiCleanup, missing);
    Resolve(library, "curl_multi_add_handle", curl->multiAddHandle, missing);
    Resolve(library, "curl_multi_remove_handle", curl->multiRemoveHandle, missing);
    Resolve(library, "curl_multi_perform", curl->multiPerform, missing);
    Resolve(library, "curl_multi_info_read", curl->multiInfoRead, missing);
    Resolve(library, "curl_easy_init", curl->easyInit, missing);
    Resolve(library, "curl_easy_cleanup", curl->easyCleanup, missing);
    Resolve(library, "curl_easy_setopt", curl->easySetopt, missing);
    Resolve(library, "curl_easy_getinfo", curl->easyGetinfo, missing);
    Resolve(library, "curl_easy_strerror", curl->easyStrerror, missing);
    Resolve(library, "curl_slist_append", curl->slistAppend, missing);
    Resolve(library, "curl_slist_free_all", curl->slistFreeAll, missing);
    Resolve(library, "curl_url", curl->url, missing);
    Resolve(library, "curl_url_cleanup", curl->urlCleanup, missing);
    Resolve(library, "curl_url_set", curl->urlSet, missing);
    Resolve(library, "curl_url_get", curl->urlGet, missing);
    Resolve(library, "curl_free", curl->free, missing);
    if (!missing.empty()) {
        error = name + " has no " + missing;
        dlclose(library);
        return nullptr;
    }
    static std::once_flag once;
    std::call_once(once, [&] { curl->globalInit(CURL_GLOBAL_DEFAULT); });
    return curl;
}

}  // namespace engine::device
