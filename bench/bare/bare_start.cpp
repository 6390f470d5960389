// The least a program like the game does to start: SDL video on the driver a headless run gets,
// the game's font, sixteen words drawn, and an SQLite store opened in WAL. The cold-start bench
// runs it beside the game as the yardstick.
#include <SDL.h>
#include <SDL_ttf.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bare_start FONT.ttf STORE.sqlite3\n");
        return 2;
    }
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    TTF_Font* font = TTF_OpenFont(argv[1], 40);
    if (!font) {
        std::fprintf(stderr, "cannot open %s: %s\n", argv[1], TTF_GetError());
        return 1;
    }
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
    const char* words[] = {"COW",   "PIG",  "SHEEP", "GOAT",  "RED",   "ORANGE", "YELLOW", "GREEN",
                           "OLIVE", "HAM",  "FUDGE", "TOFFEE", "WARD", "BED",    "CARAMEL", "STRAWBERRY"};
    int row = 0;
    for (const char* word : words) {
        SDL_Surface* text = TTF_RenderUTF8_Blended(font, word, SDL_Color{38, 40, 47, 255});
        SDL_Rect at{(row % 4) * 270, (row / 4) * 120, 0, 0};
        SDL_BlitSurface(text, nullptr, screen, &at);
        SDL_FreeSurface(text);
        ++row;
    }
    sqlite3* store = nullptr;
    if (sqlite3_open(argv[2], &store) != SQLITE_OK ||
        sqlite3_exec(store, "PRAGMA journal_mode=WAL; CREATE TABLE IF NOT EXISTS kv(k TEXT PRIMARY KEY, v TEXT);",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot open the store %s: %s\n", argv[2], sqlite3_errmsg(store));
        return 1;
    }
    sqlite3_close(store);
    SDL_FreeSurface(screen);
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
