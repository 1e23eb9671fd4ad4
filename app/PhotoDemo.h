// The desktop host's phone photos. Until the home launcher has its photos entry, the host command
// "photos" opens the photo folders window; "photos pick N" chooses entry N (from 1) of the folder or
// picture page shown, "photos swipe left|right" swipes in the viewer, "photos mode" presses the
// viewer's mode button and "photos back" the Back button of the photo window shown. The phone's
// pictures folder is "Pictures" in the data folder; when it does not exist the demo makes one with
// two folders of generated pictures (Camera, 12; Panoramas, 3, among them the 4000 x 3000 "pano.jpg").
//
// The host prints each page the photo lists bind ("PhotoFoldersWindow 1/1: Camera (12 photos) |
// Panoramas (3 photos)", or the list's error text) and each picture the viewer shows, with its mode
// and tiles ("photo viewer: pano.jpg Spherical, 16 tiles 1000x750"), or "photo viewer: <name>
// failed" for a picture that cannot be shown. Main thread only.
#pragma once

#include <string>

namespace corvalin::host {

class DesktopHost;

void InstallPhotoDemo(DesktopHost& host);
void RunPhotoCommand(DesktopHost& host, const std::string& arguments);

}  // namespace corvalin::host
