// The PRESETS menu, the built-in presets and the waveform buttons.

#include "ZyrvaneAudioProcessorEditor.h"

#include "PresetTables.h"
#include "engine/ParameterIds.h"
#include "engine/ParameterSource.h"
#include "engine/ZyrvaneAudioProcessor.h"

juce::PopupMenu ZyrvaneAudioProcessorEditor::createPresetMenu()
{
    juce::PopupMenu menu;

    for (const auto* preset : { &Presets::possesion, &Presets::bass })
        menu.addItem (preset->menuItemId, preset->menuText, true, false);

    return menu;
}

void ZyrvaneAudioProcessorEditor::showPresetMenu()
{
    // The menu answers later; the host may have closed the window by then.
    juce::Component::SafePointer<ZyrvaneAudioProcessorEditor> safeThis (this);

    createPresetMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&getButton (presetsButton)),
                                      [safeThis] (int result) { handlePresetMenuResult (safeThis, result); });
}

void ZyrvaneAudioProcessorEditor::handlePresetMenuResult (juce::Component::SafePointer<ZyrvaneAudioProcessorEditor> editor,
                                                          int result)
{
    if (editor == nullptr || result == 0)
        return;

    editor->applyPreset (result);
}

void ZyrvaneAudioProcessorEditor::applyPreset (int presetId)
{
    auto& apvts = audioProcessor.apvts;

    // Every entry is written and sent to the host, changed or not, so that a
    // host recording automation sees the whole preset.
    for (const auto& entry : Presets::forMenuItem (presetId).entries)
        if (auto* parameter = apvts.getParameter (entry.paramId))
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (entry.value));

    for (int osc = 1; osc <= 3; ++osc)
        syncWaveformButtons (osc);
}

void ZyrvaneAudioProcessorEditor::selectWaveform (int osc, int wave)
{
    if (auto* parameter = audioProcessor.apvts.getParameter (ParameterIds::forOscillator (osc, "wave")))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) wave));

    for (int j = 0; j < 3; ++j)
        getButton (waveformButtonIndex (osc, j)).setToggleState (j == wave, juce::dontSendNotification);
}

void ZyrvaneAudioProcessorEditor::syncWaveformButtons (int osc)
{
    // NaN lights the default waveform, the one the voices play for it.
    const auto id = ParameterIds::forOscillator (osc, "wave");
    const auto source = findParameterSource (audioProcessor.apvts, id.toRawUTF8());

    if (source.value == nullptr)
        return;

    const int wave = juce::jlimit (0, 2, static_cast<int> (readParameter (source)));

    for (int j = 0; j < 3; ++j)
        getButton (waveformButtonIndex (osc, j)).setToggleState (j == wave, juce::dontSendNotification);
}
