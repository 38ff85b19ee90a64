#include "VLManager.h"

void VLManager::saveStateToXml (juce::XmlElement*, bool, bool, bool) const
{
}

void VLManager::loadStateFromXml (juce::XmlElement*, bool)
{
}
