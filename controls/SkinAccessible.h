#pragma once
// Screen readers see the skinned controls through these accessible interfaces: a push button,
// check box, radio button, toggle switch (as a check box), slider, link, menu item or picture, each
// with a name (AccessibleNameOf), its states, a slider's value and range, and the actions its mouse
// click performs. Every skinned control installs them when it is made, so any program built on the
// controls offers them.

namespace controls {

// Installs the interface factory once, and the keyboard-use watch the focus mark reads; later
// calls do nothing.
void InstallSkinAccessibility();

} // namespace controls
