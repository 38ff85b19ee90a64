/*
 * Builds a text button that stays disabled and half transparent.
 */
#include "VLMidiExportButton.h"

VLMidiExportButton::VLMidiExportButton (VLManager&)
{
    setEnabled (false);
    setAlpha (0.5f);
}

VLMidiExportButton::~VLMidiExportButton() = default;
