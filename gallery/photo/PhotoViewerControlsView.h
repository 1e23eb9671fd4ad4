// The photo viewer's two button panes and its aspect bar, as the scene fills them. In its first
// frame it registers itself in the container as IPhotoViewerControlsView (the container only refers
// to it: the scene owns it for the run). Scene component, main thread only.
#pragma once

#include "core/di/Container.h"
#include "engine/kernel/Component.h"
#include "gallery/photo/IPhotoViewerControlsView.h"

namespace corvalin {

class PhotoViewerControlsView : public engine::Component, public IPhotoViewerControlsView {
public:
    PhotoViewerControlsView(PhotoViewerControlsPane flatPane, PhotoViewerControlsPane nonFlatPane,
                            VRProgressBar* aspectProgressBar)
        : _flatPane(std::move(flatPane)), _nonFlatPane(std::move(nonFlatPane)), _aspectProgressBar(aspectProgressBar) {}

    const PhotoViewerControlsPane& FlatPane() const override { return _flatPane; }
    const PhotoViewerControlsPane& NonFlatPane() const override { return _nonFlatPane; }
    VRProgressBar* AspectProgressbar() const override { return _aspectProgressBar.get(); }

    void Start() override {
        Container::RegisterInstance<IPhotoViewerControlsView>(
            std::shared_ptr<IPhotoViewerControlsView>(this, [](IPhotoViewerControlsView*) {}));
    }

    void RemapReferences(const engine::CloneMap& map) override {
        for (PhotoViewerControlsPane* pane : {&_flatPane, &_nonFlatPane}) {
            map.Remap(pane->PrevButton);
            map.Remap(pane->NextButton);
            map.Remap(pane->SwitchViewModeButton);
        }
        map.Remap(_aspectProgressBar);
    }

private:
    PhotoViewerControlsPane _flatPane;
    PhotoViewerControlsPane _nonFlatPane;
    engine::Ref<VRProgressBar> _aspectProgressBar;
};

}  // namespace corvalin
