#pragma once

#include <juce_core/juce_core.h>

// Checks on the elements the framework's parser made from a saved block,
// before they become a tree for the parameter store.

// Whether every attribute can go on into the store's tree: the framework
// reads attribute values as numbers, and some of them it cannot read safely;
// and an attribute named "base64:..." becomes a block of bytes whose size the
// value itself states.
bool isSafeStateTree (const juce::XmlElement& root);

// Gives an element whose attributes name one property more than once a single
// meaning: the first attribute for each property stays and later ones are
// dropped, in the root and in every element below it.
void dropRepeatedAttributes (juce::XmlElement& root);
