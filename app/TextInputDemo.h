// The desktop host's text input: the main scene's panel (ui/scenes/TextInputBuilder) as the user
// sees it, and the commands that use it.
//
// While the panel is open the host prints the field with its caret ("text field: "Hi 2|!""), the
// keyboard's layout when it changes ("keyboard layout: special"), the candidate bar once its buttons
// are made ("candidates (12): 1 nihao, 2 你好, ..."). Until a screen asks for text, a search panel
// 45 degrees to the right of the viewer ("look 45 0" rests on its button) asks as a keyword search
// would: it hides itself, opens the panel with its keyword and, after Submit, takes the text as its
// keyword; it prints the settled result ("text input result: ...") and its keyword.
//
// "type TEXT" gaze-clicks the key of each character in turn (layout keys included, "space" for a
// space), first the switch when the microphone shows; "say TEXT" makes the phone's recogniser answer
// TEXT and gaze-clicks the microphone (first the switch when the keyboard shows); "choose N" clicks
// the bar's Nth button. Each turns the head to what it clicks and back to where it looked.
// Main thread only.
#pragma once

#include <string>

namespace corvalin::host {

class DesktopHost;

void InstallTextInputDemo(DesktopHost& host);
void RunTypeCommand(DesktopHost& host, const std::string& text);
void RunSayCommand(DesktopHost& host, const std::string& text);
// `place` counts from 1.
void RunChooseCommand(DesktopHost& host, int place);

}  // namespace corvalin::host
