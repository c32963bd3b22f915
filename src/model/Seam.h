#pragma once

#include "PlatformServices.h"
#include "Prompts.h"
#include "ViewHooks.h"

#include <concepts>

namespace korvane {

// Everything the core reaches outside itself, by purpose. The editor gives it its Qt
// implementations; the command line and tests may answer all three with one object.
struct Seam {
    Prompts& prompts;
    PlatformServices& platform;
    ViewHooks& views;

    Seam(Prompts& p, PlatformServices& s, ViewHooks& v) : prompts(p), platform(s), views(v) {}
    template <typename All>
    requires std::derived_from<All, Prompts> && std::derived_from<All, PlatformServices> &&
        std::derived_from<All, ViewHooks>
        Seam(All& all) : prompts(all), platform(all), views(all) {} // NOLINT: implicit on purpose
};

} // namespace korvane
