/*
 * Exercises the editor's preset menu and its oscillator waveform buttons against a live processor
 * held by EditorFixture. Presets are judged by the values they leave in the parameter store, by
 * the notifications HostNotificationRecorder catches, and by which waveform buttons are lit. The
 * menu answers asynchronously, so tests that answer it must pump the message queue with
 * dispatchPendingMessages before the result can reach applyPreset. Several tests scramble every
 * parameter first, so that a write can be told apart from a default and a parameter left alone can
 * be recognised.
 */
#include "EditorTestSupport.h"

#include "editor/PresetTables.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
    using namespace EditorTest;
    using Editor = ZyrvaneAudioProcessorEditor;

    // Fourteen parameter IDs that no knob, switch or waveform button edits; the preset tests
    // require both tables to skip them and to leave their values unchanged.
    const char* const parametersWithoutControls[] {
        "o1rate", "o1time", "o1depth", "o2rate", "o2time", "o2depth", "o3rate", "o3time", "o3depth",
        "glide", "poly", "res", "envmod", "master"
    };

    // Moves every parameter away from both presets and from its default.
    void scrambleAllParameters (ZyrvaneAudioProcessor& processor)
    {
        // The value is normalised, so each parameter lands at its own plain value: 0.379 of the
        // way through its range, or whatever choice or switch state that fraction rounds to.
        for (auto* parameter : processor.getParameters())
            parameter->setValueNotifyingHost (0.379f);
    }

    // Keyed by parameter ID so that two snapshots compare with plain map equality; parameters that
    // carry no ID are left out.
    std::map<juce::String, float> rawValues (const ZyrvaneAudioProcessor& processor)
    {
        std::map<juce::String, float> values;
        for (auto* parameter : processor.getParameters())
            if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
                values[withId->getParameterID()] = processor.apvts.getRawParameterValue (withId->getParameterID())->load();
        return values;
    }

    void expectPresetWritten (const EditorFixture& f, const Presets::Preset& preset)
    {
        for (const auto& entry : preset.entries)
        {
            const auto range = f.parameter (entry.paramId).getNormalisableRange();
            // The tolerance grows with the parameter's span, since a plain value passes through
            // its normalised form on the way into the store: a range spanning 20000 allows 8
            // units, while a 0..1 range allows 0.0004.
            EXPECT_NEAR (f.rawValue (entry.paramId), entry.value, 0.0004f * (range.end - range.start) + 1.0e-6f) << entry.paramId;
        }
    }
}

TEST (Presets, MenuOffersTheTwoPresets)
{
    // Each item is kept as its ID, text, enabled flag and ticked flag, so the whole menu is
    // checked with one comparison.
    std::vector<std::tuple<int, juce::String, bool, bool>> items;

    const auto menu = Editor::createPresetMenu();

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        items.emplace_back (item.itemID, item.text, item.isEnabled, item.isTicked);
        EXPECT_EQ (item.subMenu, nullptr);
        EXPECT_FALSE (item.isSeparator);
        EXPECT_FALSE (item.isSectionHeader);
    }

    // Item IDs 1 and 2 are what applyPreset and handlePresetMenuResult receive; neither preset is
    // shown ticked.
    EXPECT_EQ (items, (std::vector<std::tuple<int, juce::String, bool, bool>> {
                          { 1, "POSSESION", true, false }, { 2, "BASS", true, false } }));
}

TEST (Presets, BothTablesWriteExactlyTheParametersWithAControl)
{
    EditorFixture f;

    // Everything the editor can edit: the three waveform choices, the four effect switches and
    // every knob, whose component name is its parameter ID.
    std::set<juce::String> controlled { "o1wave", "o2wave", "o3wave", "diston", "delayon", "revon", "filteron" };
    for (int i = 0; i < Editor::numKnobs; ++i)
        controlled.insert (f.editor->getKnob (i).getName());

    for (const auto* preset : { &Presets::possesion, &Presets::bass })
    {
        std::set<juce::String> written;
        for (const auto& entry : preset->entries)
            written.insert (entry.paramId);

        EXPECT_EQ (written, controlled) << preset->menuText;
        // The set has already removed duplicates, so matching the table length proves that no ID
        // appears twice.
        EXPECT_EQ (written.size(), (size_t) Presets::numEntries);
    }

    // Both tables list the same IDs in the same order, so entry i of either one sets the same
    // parameter.
    for (size_t i = 0; i < Presets::numEntries; ++i)
        EXPECT_STREQ (Presets::possesion.entries[i].paramId, Presets::bass.entries[i].paramId);

    for (auto* id : parametersWithoutControls)
        EXPECT_EQ (controlled.count (id), 0u) << id;
}

TEST (Presets, PossesionIsTheDefaultOfEveryParameterItWrites)
{
    ZyrvaneAudioProcessor processor;

    for (const auto& entry : Presets::possesion.entries)
    {
        auto* parameter = processor.apvts.getParameter (entry.paramId);
        // getParameter returns null for an unknown ID; the assertion stops the test before that
        // pointer is dereferenced.
        ASSERT_NE (parameter, nullptr) << entry.paramId;
        // What the preset writes is exactly what the parameter starts from.
        EXPECT_EQ (parameter->convertTo0to1 (entry.value), parameter->getDefaultValue()) << entry.paramId;
    }
}

TEST (Presets, EachPresetWritesItsValuesAndLeavesTheOtherFourteenAlone)
{
    // One row per menu ID: the table it should write, the waveform buttons then lit, and the plain
    // value the delay switch should hold.
    struct Case
    {
        int id;
        const Presets::Preset& preset;
        std::vector<int> litButtons;
        float delaySwitch;
    };
    const Case cases[] {
        { 1, Presets::possesion, { 0, 3, 7 }, 1.0f },
        { 2, Presets::bass, { 0, 3, 6 }, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.preset.menuText);
        EditorFixture f;
        // Scrambled first, so every written entry moves away from where it was and a parameter the
        // preset skips still shows its scrambled value.
        scrambleAllParameters (f.processor);
        const auto before = rawValues (f.processor);

        f.editor->applyPreset (c.id);

        expectPresetWritten (f, c.preset);

        for (auto* id : parametersWithoutControls)
            EXPECT_EQ (f.rawValue (id), before.at (id)) << id;

        // Button index is 3 × (oscillator − 1) + waveform index, so {0, 3, 7} against {0, 3, 6}
        // means the two presets differ only in oscillator 3's waveform.
        EXPECT_EQ (litWaveformButtons (*f.editor), c.litButtons);
        EXPECT_EQ (f.editor->getButton (10).getToggleState(), c.delaySwitch == 1.0f);
    }

    // A few values of the bass preset, as the menu promises them.
    EditorFixture f;
    // On a fresh fixture, the bass values are read back as plain values; knob 27 is read from the
    // component itself, showing the editor followed the store.
    f.editor->applyPreset (2);
    EXPECT_NEAR (f.rawValue ("o1level"), 0.788f, 1.0e-6f);
    EXPECT_NEAR (f.rawValue ("o2pan"), -1.0f, 1.0e-6f);
    EXPECT_NEAR (f.rawValue ("cab"), 0.477f, 1.0e-6f);
    EXPECT_NEAR (f.rawValue ("pitchtensionR"), -0.4f, 1.0e-6f);
    EXPECT_NEAR (f.rawValue ("hpf"), 300.0f, 1.0e-3f);
    EXPECT_NEAR (f.rawValue ("lpf"), 300.0f, 1.0e-3f);
    EXPECT_NEAR (f.editor->getKnob (27).getValue(), 12.0, 1.0e-3);
}

TEST (Presets, AnyIdButOneGivesTheSecondPreset)
{
    // Only ID 1 selects the first table; 0, negative IDs and IDs beyond the menu's two items all
    // fall to the bass table. A result of 0 is therefore filtered out earlier, by
    // handlePresetMenuResult (see ADismissedMenuChangesNothing).
    for (int id : { 2, 0, -1, 3, 7 })
    {
        SCOPED_TRACE ("preset id " + juce::String (id));
        EditorFixture f;
        f.editor->applyPreset (id);
        expectPresetWritten (f, Presets::bass);
    }
}

TEST (Presets, EveryEntryIsSentToTheHostEveryTime)
{
    EditorFixture f;
    HostNotificationRecorder host (f.processor);

    // Round two runs with the store already holding the preset's values from round one.
    for (int round = 0; round < 2; ++round)
    {
        host.changes.clear();
        f.editor->applyPreset (1);

        // The preset equals the fresh defaults, yet every write reaches the host, in table order.
        ASSERT_EQ (host.changes.size(), (size_t) Presets::numEntries) << "round " << round;

        for (size_t i = 0; i < host.changes.size(); ++i)
        {
            // Each recorded change pairs the parameter's index in getParameters() with its value;
            // the index is mapped back to an ID to compare it with the table.
            auto* parameter = dynamic_cast<juce::AudioProcessorParameterWithID*> (f.processor.getParameters()[host.changes[i].first]);
            ASSERT_NE (parameter, nullptr);
            EXPECT_EQ (parameter->getParameterID(), Presets::possesion.entries[i].paramId);
        }
    }
}

TEST (Presets, ChoosingFromTheMenuAppliesThePreset)
{
    EditorFixture f;
    f.editor->showPresetMenu();

    // The popup is the only modal component, at index 0; exiting it with 2 yields the same result
    // as choosing the second item.
    auto* menu = juce::ModalComponentManager::getInstance()->getModalComponent (0);
    ASSERT_NE (menu, nullptr);

    menu->exitModalState (2);
    // The menu's callback arrives as a message, so nothing is written until the queue is pumped.
    dispatchPendingMessages();

    expectPresetWritten (f, Presets::bass);
    // The menu closed itself after answering.
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

TEST (Presets, ADismissedMenuChangesNothing)
{
    EditorFixture f;
    scrambleAllParameters (f.processor);
    const auto before = rawValues (f.processor);
    HostNotificationRecorder host (f.processor);

    f.editor->showPresetMenu();
    // dismissAllActiveMenus returns true only if a menu was open; a dismissed menu hands its
    // callback 0.
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    dispatchPendingMessages();

    EXPECT_TRUE (host.changes.empty());
    EXPECT_EQ (rawValues (f.processor), before);

    // Also called directly with 0, so the dismissal result is checked without relying on the
    // popup.
    Editor::handlePresetMenuResult (f.editor.get(), 0);
    EXPECT_TRUE (host.changes.empty());
}

TEST (Presets, AMenuAnsweredAfterTheEditorIsGoneChangesNothing)
{
    EditorFixture f;
    scrambleAllParameters (f.processor);
    const auto before = rawValues (f.processor);
    HostNotificationRecorder host (f.processor);

    f.editor->showPresetMenu();
    auto* menu = juce::ModalComponentManager::getInstance()->getModalComponent (0);
    ASSERT_NE (menu, nullptr);

    // The host closes the window while the menu is open; then the menu answers.
    f.editor.reset();
    // The editor is already destroyed here; the empty recorder and unchanged store show that the
    // answer 1 applied no preset by any path.
    menu->exitModalState (1);
    dispatchPendingMessages();

    EXPECT_TRUE (host.changes.empty());
    EXPECT_EQ (rawValues (f.processor), before);
}

TEST (WaveformButtons, AClickWritesTheWaveformAndRelightsOnlyThatOscillator)
{
    EditorFixture f;
    HostNotificationRecorder host (f.processor);

    // Start from a pattern where every oscillator has a different waveform.
    f.editor->selectWaveform (1, 2);
    // selectWaveform takes an oscillator number counted from 1 and a waveform index, so (1, 2)
    // lights button 2 and (3, 1) lights button 7.
    f.editor->selectWaveform (3, 1);
    ASSERT_EQ (litWaveformButtons (*f.editor), (std::vector<int> { 2, 3, 7 }));
    host.changes.clear();

    // Square on oscillator 2 (button 4).
    EditorFixture::click (f.editor->getButton (4));
    // A three-way choice stores index 1 as normalised 0.5, while the raw store holds the index
    // itself, 1.
    EXPECT_EQ (f.parameter ("o2wave").getValue(), 0.5f);
    EXPECT_EQ (f.rawValue ("o2wave"), 1.0f);
    EXPECT_EQ (litWaveformButtons (*f.editor), (std::vector<int> { 2, 4, 7 }));

    // Saw on oscillator 1 (button 2), already lit: written and sent again, stays lit.
    host.changes.clear();
    EditorFixture::click (f.editor->getButton (2));
    EXPECT_EQ (f.parameter ("o1wave").getValue(), 1.0f);
    ASSERT_EQ (host.changes.size(), 1u);
    // Index 0 in getParameters() is o1wave, and the write reaches the host even though the value
    // did not change.
    EXPECT_EQ (host.changes[0], std::make_pair (0, 1.0f));
    EXPECT_EQ (litWaveformButtons (*f.editor), (std::vector<int> { 2, 4, 7 }));

    // Sine on oscillator 3 (button 6).
    EditorFixture::click (f.editor->getButton (6));
    EXPECT_EQ (f.parameter ("o3wave").getValue(), 0.0f);
    EXPECT_EQ (litWaveformButtons (*f.editor), (std::vector<int> { 2, 4, 6 }));

    // Other parameters are untouched by waveform clicks.
    EXPECT_NEAR (f.rawValue ("o2level"), 0.305f, 1.0e-6f);
}
