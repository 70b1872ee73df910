/* The renderer's floor for a frame that shows a picture: in a window like the game's, the
 * median time of clear + present (what `capy --bench-frames --bare` does), of one full-screen
 * opaque, unfiltered 1:1 texture copy + present (the least any frame that textures the whole
 * screen must cost) and of the same copy blended and filtered (what a picture drawn with
 * alpha and scaling costs the driver). Prints one JSON line.
 *   floor WIDTH HEIGHT FRAMES */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int compare(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

static double median_frame(SDL_Renderer* r, SDL_Texture* picture, int frames) {
    double* times = malloc(sizeof(double) * (size_t)frames);
    const double tick = (double)SDL_GetPerformanceFrequency();
    for (int i = 0; i < frames + 60; ++i) { /* the first 60 warm up */
        const Uint64 start = SDL_GetPerformanceCounter();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        if (picture) SDL_RenderCopy(r, picture, NULL, NULL);
        else SDL_RenderClear(r);
        SDL_RenderPresent(r);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        if (i >= 60) times[i - 60] = (double)(SDL_GetPerformanceCounter() - start) / tick * 1000;
    }
    qsort(times, (size_t)frames, sizeof(double), compare);
    const double m = times[frames / 2];
    free(times);
    return m;
}

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: floor WIDTH HEIGHT FRAMES\n");
        return 2;
    }
    const int w = atoi(argv[1]), h = atoi(argv[2]), frames = atoi(argv[3]);
    if (w <= 0 || h <= 0 || frames <= 0 || SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, w, h, 0);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : NULL;
    SDL_Texture* picture = r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h) : NULL;
    if (!picture) {
        fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    Uint32* pixels = malloc((size_t)w * h * 4);
    for (int i = 0; i < w * h; ++i) pixels[i] = 0xff000000u | (Uint32)(i * 2654435761u >> 8);
    SDL_UpdateTexture(picture, NULL, pixels, w * 4);
    free(pixels);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
    const double bare = median_frame(r, NULL, frames);
    const double copy = median_frame(r, picture, frames);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
    const double filtered = median_frame(r, picture, frames);
    printf("{\"clear_present_ms\": %.3f, \"copy_present_ms\": %.3f, \"filtered_copy_present_ms\": %.3f}\n", bare,
           copy, filtered);
    SDL_Quit();
    return 0;
}
