#pragma once

#include "core/state/Reflect.h"

#include <cstdint>
#include <string>

enum class Theme : int32_t
{
    Dark,
    Light
};

struct PreferenceState
{
    static constexpr const char* TypeName = "PreferenceState";
    static constexpr const char* InstanceName = "Preferences";

    /// A file name in the user's folder of translations; empty for the built-in English.
    std::string languageCsv;
    /// The path of the main font; empty for the shipped one.
    std::string fontOverride;
    int32_t defaultFontSize = 18;
    Theme currentTheme = Theme::Dark;
    /// The frames that a fast step moves.
    int32_t fastStepAmount = 6;
    /// The swap interval.
    int32_t vsync = 0;
    int32_t framerateLimit = 150;
    bool forceHwDecoding = false;
    bool showMetaOnNew = true;

    QVX_REFLECT(languageCsv, fontOverride, defaultFontSize, currentTheme, fastStepAmount, vsync, framerateLimit,
                forceHwDecoding, showMetaOnNew);

    /// Stored values may lie outside what the preferences window offers. Only those with which the program could not
    /// run go back to their defaults.
    void Sanitize();
};
