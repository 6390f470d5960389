#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

namespace engine::device {

// The libcurl calls the HTTP client makes, resolved from the shared library when the first
// request needs them: libcurl and the two dozen libraries it pulls in are a good part of a start
// that never goes online. The library stays loaded until exit (its global state lives there).
struct CurlLibrary {
    CURLcode (*globalInit)(long flags) = nullptr;
    CURLM* (*multiInit)() = nullptr;
    CURLMcode (*multiCleanup)(CURLM*) = nullptr;
    CURLMcode (*multiAddHandle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multiRemoveHandle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multiPerform)(CURLM*, int* running) = nullptr;
    CURLMsg* (*multiInfoRead)(CURLM*, int* queued) = nullptr;
    CURL* (*easyInit)() = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
    curl_slist* (*slistAppend)(curl_slist*, const char*) = nullptr;
    void (*slistFreeAll)(curl_slist*) = nullptr;
    CURLU* (*url)() = nullptr;
    void (*urlCleanup)(CURLU*) = nullptr;
    CURLUcode (*urlSet)(CURLU*, CURLUPart, const char*, unsigned int) = nullptr;
    CURLUcode (*urlGet)(const CURLU*, CURLUPart, char**, unsigned int) = nullptr;
    void (*free)(void*) = nullptr;

    // The soname the game is built against.
    static constexpr const char* DefaultName = "libcurl.so.4";

    // Loads the library and every call above (libcurl's global set-up runs once a process), or
    // says in `error` why not: the file is missing or lacks a call.
    static std::unique_ptr<CurlLibrary> Load(const std::string& name, std::string& error);
};

}  // namespace engine::device
