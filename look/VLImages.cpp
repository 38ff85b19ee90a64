/*
 * Builds the single shared set of icons. The first images() call creates the instance, and its
 * constructor parses each embedded SVG through parse in member order. The instance then lives
 * until the framework's shutdown deletion, or any other delete. Every icon is parsed at once on
 * that first call, so the whole parsing cost falls on whichever paint or construction first asks
 * for an icon.
 */
#include "VLImages.h"

#include "VLBinaryData.h"

// Defines the static holder, its instance pointer and lock, that getInstance and
// clearSingletonInstance work on.
JUCE_IMPLEMENT_SINGLETON (VLImages)

VLImages::VLImages()
    : erase (parse (VLBinaryData::erase_svg, VLBinaryData::erase_svgSize)),
      eraseDown (parse (VLBinaryData::erasedown_svg, VLBinaryData::erasedown_svgSize)),
      drag (parse (VLBinaryData::drag_svg, VLBinaryData::drag_svgSize)),
      sample (parse (VLBinaryData::sample_svg, VLBinaryData::sample_svgSize)),
      dice (parse (VLBinaryData::dice_svg, VLBinaryData::dice_svgSize)),
      diceDown (parse (VLBinaryData::dicedown_svg, VLBinaryData::dicedown_svgSize)),
      diceMiniActive (parse (VLBinaryData::diceminiactive_svg, VLBinaryData::diceminiactive_svgSize)),
      diceMiniInactive (parse (VLBinaryData::diceminiinactive_svg, VLBinaryData::diceminiinactive_svgSize)),
      diceMiniBlink (parse (VLBinaryData::diceminiblink_svg, VLBinaryData::diceminiblink_svgSize)),
      diceDecInactive (parse (VLBinaryData::dicedecinactive_svg, VLBinaryData::dicedecinactive_svgSize)),
      diceDecActive (parse (VLBinaryData::dicedecactive_svg, VLBinaryData::dicedecactive_svgSize)),
      diceIncInactive (parse (VLBinaryData::diceincinactive_svg, VLBinaryData::diceincinactive_svgSize)),
      diceIncActive (parse (VLBinaryData::diceincactive_svg, VLBinaryData::diceincactive_svgSize)),
      infinityActive (parse (VLBinaryData::infinityactive_svg, VLBinaryData::infinityactive_svgSize)),
      infinityInactive (parse (VLBinaryData::infinityinactive_svg, VLBinaryData::infinityinactive_svgSize)),
      lockDiceActive (parse (VLBinaryData::lockdiceactive_svg, VLBinaryData::lockdiceactive_svgSize)),
      lockDiceInactive (parse (VLBinaryData::lockdiceinactive_svg, VLBinaryData::lockdiceinactive_svgSize)),
      logo (parse (VLBinaryData::KorvantiLogo3Ok_svg, VLBinaryData::KorvantiLogo3Ok_svgSize)),
      metronome (parse (VLBinaryData::metronome_svg, VLBinaryData::metronome_svgSize)),
      play (parse (VLBinaryData::play_svg, VLBinaryData::play_svgSize)),
      resetDice (parse (VLBinaryData::resetdice_svg, VLBinaryData::resetdice_svgSize)),
      resetDiceDown (parse (VLBinaryData::resetdicedown_svg, VLBinaryData::resetdicedown_svgSize)),
      stepperDec (parse (VLBinaryData::stepperdec_svg, VLBinaryData::stepperdec_svgSize)),
      stepperDecDown (parse (VLBinaryData::stepperdecdown_svg, VLBinaryData::stepperdecdown_svgSize)),
      stepperInc (parse (VLBinaryData::stepperinc_svg, VLBinaryData::stepperinc_svgSize)),
      stepperIncDown (parse (VLBinaryData::stepperincdown_svg, VLBinaryData::stepperincdown_svgSize)),
      steps (parse (VLBinaryData::steps_svg, VLBinaryData::steps_svgSize)),
      save (parse (VLBinaryData::save_svg, VLBinaryData::save_svgSize)),
      saveDown (parse (VLBinaryData::savedown_svg, VLBinaryData::savedown_svgSize)),
      settings (parse (VLBinaryData::settings_svg, VLBinaryData::settings_svgSize)),
      settingsDown (parse (VLBinaryData::settingsdown_svg, VLBinaryData::settingsdown_svgSize)),
      close (parse (VLBinaryData::close_svg, VLBinaryData::close_svgSize)),
      closeDown (parse (VLBinaryData::closedown_svg, VLBinaryData::closedown_svgSize)),
      collapseActive (parse (VLBinaryData::collapseactive_svg, VLBinaryData::collapseactive_svgSize)),
      collapseInactive (parse (VLBinaryData::collapseinactive_svg, VLBinaryData::collapseinactive_svgSize)),
      sequencerStepperInc (parse (VLBinaryData::sequencerstepperinc_svg, VLBinaryData::sequencerstepperinc_svgSize)),
      sequencerStepperDec (parse (VLBinaryData::sequencerstepperdec_svg, VLBinaryData::sequencerstepperdec_svgSize)),
      remove (parse (VLBinaryData::remove_svg, VLBinaryData::remove_svgSize)),
      removeDown (parse (VLBinaryData::removedown_svg, VLBinaryData::removedown_svgSize)),
      listArrow (parse (VLBinaryData::listarrow_svg, VLBinaryData::listarrow_svgSize)),
      samplesPanel (parse (VLBinaryData::samplespanel_svg, VLBinaryData::samplespanel_svgSize)),
      back (parse (VLBinaryData::back_svg, VLBinaryData::back_svgSize)),
      backDown (parse (VLBinaryData::backdown_svg, VLBinaryData::backdown_svgSize)),
      samplePlay (parse (VLBinaryData::sampleplay_svg, VLBinaryData::sampleplay_svgSize)),
      samplePlayDown (parse (VLBinaryData::sampleplaydown_svg, VLBinaryData::sampleplaydown_svgSize)),
      leftActive (parse (VLBinaryData::leftactive_svg, VLBinaryData::leftactive_svgSize)),
      leftInactive (parse (VLBinaryData::leftinactive_svg, VLBinaryData::leftinactive_svgSize)),
      rightActive (parse (VLBinaryData::rightactive_svg, VLBinaryData::rightactive_svgSize)),
      rightInactive (parse (VLBinaryData::rightinactive_svg, VLBinaryData::rightinactive_svgSize)),
      dragMidiInactive (parse (VLBinaryData::DRAGMIDI_inactive_svg, VLBinaryData::DRAGMIDI_inactive_svgSize)),
      dragMidiDefault (parse (VLBinaryData::DRAGMIDI_default_svg, VLBinaryData::DRAGMIDI_default_svgSize)),
      diceGlobalBG (parse (VLBinaryData::DiceGlobalBG_svg, VLBinaryData::DiceGlobalBG_svgSize)),
      diceMiniBG (parse (VLBinaryData::DiceMiniBG_svg, VLBinaryData::DiceMiniBG_svgSize)),
      undoOff (parse (VLBinaryData::UNDOOFF_svg, VLBinaryData::UNDOOFF_svgSize)),
      undoOn (parse (VLBinaryData::UNDOON_svg, VLBinaryData::UNDOON_svgSize)),
      midiExport (parse (VLBinaryData::midiexport_svg, VLBinaryData::midiexport_svgSize)),
      midiExportDown (parse (VLBinaryData::midiexportdown_svg, VLBinaryData::midiexportdown_svgSize)),
      shiftPatternLeft (parse (VLBinaryData::Shift_Pattern_Left_svg, VLBinaryData::Shift_Pattern_Left_svgSize)),
      shiftPatternLeftPressed (parse (VLBinaryData::Shift_Pattern_Left_Pressed_svg, VLBinaryData::Shift_Pattern_Left_Pressed_svgSize)),
      shiftPatternRight (parse (VLBinaryData::Shift_Pattern_Right_svg, VLBinaryData::Shift_Pattern_Right_svgSize)),
      shiftPatternRightPressed (parse (VLBinaryData::Shift_Pattern_Right_Pressed_svg, VLBinaryData::Shift_Pattern_Right_Pressed_svgSize)),
      importSampleArrow (parse (VLBinaryData::importsamplearrow_svg, VLBinaryData::importsamplearrow_svgSize)),
      closeKitPanel (parse (VLBinaryData::closeKitPanel_svg, VLBinaryData::closeKitPanel_svgSize))
{
}

VLImages::~VLImages()
{
    // Resets the stored instance pointer when it points at this object, so a later images() builds
    // and parses a fresh set instead of handing out a deleted one; the singleton is declared
    // recreatable, so that later call is allowed.
    clearSingletonInstance();
}

// Every painter comes through here; the reference stays valid only until the shutdown deletion, so
// it must not be kept past that.
VLImages& VLImages::images()
{
    // getInstance creates the object on its first call, under the singleton's lock, and returns
    // the same one on every later call.
    return *getInstance();
}

// Turns one embedded resource into a drawable and never returns null, so members can be
// dereferenced without a check; the size comes in as int and is widened for the framework call.
VLImages::Ptr VLImages::parse (const char* data, int size)
{
    // The framework reads the bytes as an image or SVG, and a non-null result moves straight into
    // the const pointer.
    if (auto drawable = juce::Drawable::createFromImageData (data, static_cast<size_t> (size)))
        return drawable;

    // An unreadable resource draws nothing rather than leaving painters a null pointer.
    jassertfalse;
    // jassertfalse stops only debug builds; release builds reach this empty composite, which draws
    // nothing at any size and can be copied like any other drawable.
    return std::make_unique<juce::DrawableComposite>();
}
