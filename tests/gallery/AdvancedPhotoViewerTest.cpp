/*
 * Drives the photo viewer and its window with small JPEG files, from stepping and queued swipes to
 * view modes, the aspect and the controls. The fixture builds the viewer first and hands it to the
 * window; opening then passes the list, activates both objects and shows the window. Loading takes
 * several frames, and actions requested meanwhile are queued, so tests wait for both to finish
 * before they read a picture. Each file has its own pixel width, which lets a test tell from the
 * loaded tiles which picture is shown.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/di/Container.h"
#include "engine/kernel/GameObject.h"
#include "gallery/photo/AdvancedPhotoViewer.h"
#include "gallery/photo/IPhotoViewerControlsView.h"
#include "gallery/photo/PhotoViewerWindow.h"
#include "tests/gallery/GallerySupport.h"

using namespace corvalin;
using namespace gallerytest;

namespace {

class AdvancedPhotoViewerTest : public GalleryTest {
protected:
    void SetUp() override {
        GalleryTest::SetUp();
        viewer = AdvancedPhotoViewer::Build(nullptr);
        window = PhotoViewerWindow::Build(nullptr, viewer);
    }

    // `count` small pictures, named p0.jpg ..., each with the given recorded size.
    ArraySlice<ImageInfoData> Pictures(int count, int width = 4000, int height = 3000) {
        auto list = std::make_shared<std::vector<ImageInfoData>>();
        for (int i = 0; i < count; ++i) {
            ImageInfoData image;
            // The rid starts at 1, while the id given to Open and returned by Id is the index in
            // the list and starts at 0.
            image.set_rid(i + 1);
            // The file itself is tiny; the recorded size set below is what the aspect calculation
            // uses, so large pictures can be imitated cheaply.
            image.set_datapath(WriteJpeg(root / ("p" + std::to_string(i) + ".jpg"), 64 + 8 * i, 32));
            image.set_width(width);
            image.set_height(height);
            list->push_back(image);
        }
        return ArraySlice<ImageInfoData>(list, 0, count);
    }

    // Opens the viewer as the navigator does: Open, then the window and the environment shown.
    void Open(ArraySlice<ImageInfoData> images, int id) {
        window->Open(std::move(images), id);
        window->gameObject()->SetActive(true);
        viewer->gameObject()->SetActive(true);
        window->Show();
        Settle();
    }
    void Settle() {
        // Both conditions are needed, since a queued action can start another load once the
        // current one ends. A failed assertion leaves only this helper, and the calling test goes
        // on.
        ASSERT_TRUE(TickUntil([&] { return !viewer->slicedPhotoView()->IsLoading() && viewer->queuedActions() == 0; }));
    }
    // The tile width tells which picture the grid shows (picture i is 64 + 8i pixels wide).
    int ShownPicture() const { return (viewer->slicedPhotoView()->TextureArray().at(0)->width() * 4 - 64) / 8; }
    engine::Vector3 Scale() const { return viewer->slicedPhotoView()->transform()->localScale(); }

    AdvancedPhotoViewer* viewer = nullptr;
    PhotoViewerWindow* window = nullptr;
};

TEST_F(AdvancedPhotoViewerTest, StepsWrapAroundTheList) {
    Open(Pictures(3), 2);
    EXPECT_EQ(ShownPicture(), 2);
    viewer->ScrollForward();
    Settle();
    EXPECT_EQ(viewer->Id(), 0);
    EXPECT_EQ(ShownPicture(), 0);
    viewer->ScrollBackward();
    Settle();
    EXPECT_EQ(viewer->Id(), 2);

    Open(Pictures(1), 0);
    // With a single picture a step wraps to the same id but still loads it again, hence two more
    // decodes after two steps.
    const int decodes = device.Bitmaps().DecodesStarted();
    viewer->ScrollForward();
    Settle();
    viewer->ScrollBackward();
    Settle();
    EXPECT_EQ(viewer->Id(), 0);
    EXPECT_EQ(device.Bitmaps().DecodesStarted(), decodes + 2);
}

TEST_F(AdvancedPhotoViewerTest, SwipesDuringASlowDecodeRunOneAFrameAfterIt) {
    ArraySlice<ImageInfoData> pictures = Pictures(5);
    // Decoding is held before opening, so the first picture cannot finish early. The fixture's
    // Open is not used because it would wait for that picture.
    device.Bitmaps().Hold();
    window->Open(pictures, 0);
    window->gameObject()->SetActive(true);
    viewer->gameObject()->SetActive(true);
    window->Show();
    // Swipes to the left go forward; they wait while the first picture decodes.
    for (int i = 0; i < 3; ++i) {
        window->gameObject()->GetComponentInChildren<OutsideSwipable>()->Swipe(Swipe::Left);
    }
    Frames(5);
    EXPECT_EQ(viewer->queuedActions(), 3u);
    EXPECT_EQ(viewer->Id(), 0);
    device.Bitmaps().Release();
    std::vector<int> ids;
    ASSERT_TRUE(TickUntil([&] {
        // The condition is checked around every tick and notes each new id. If two queued steps
        // ran in one frame, an id would be missing from the list.
        if (ids.empty() || ids.back() != viewer->Id()) ids.push_back(viewer->Id());
        return viewer->queuedActions() == 0 && !viewer->slicedPhotoView()->IsLoading();
    }));
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(ShownPicture(), 3);

    // Hidden, the window's swipes move nothing; an Open drops what was left queued.
    window->Hide();
    window->gameObject()->GetComponentInChildren<OutsideSwipable>()->Swipe(Swipe::Left);
    // This step is requested directly while the window is hidden. Were it to survive the Open
    // below, the id would end at 2 instead of 1.
    viewer->ScrollForward();
    window->Open(pictures, 1);
    Frames(3);
    EXPECT_EQ(viewer->Id(), 1);
}

TEST_F(AdvancedPhotoViewerTest, ModesSetTheTableValues) {
    Open(Pictures(1), 0);
    SlicedPhotoView* view = viewer->slicedPhotoView();
    EXPECT_EQ(viewer->Mode(), PhotoViewMode::Spherical);
    struct Row {
        PhotoViewMode mode;
        bool spherify, cylindrify, flatControls;
    };
    // Each ScrollViewMode moves one step: Spherical, Flat, Cylindrical, Spherical.
    const Row cycle[] = {{PhotoViewMode::Flat, false, true, true},
                         {PhotoViewMode::Cylindrical, false, true, false},
                         {PhotoViewMode::Spherical, true, true, false}};
    for (const Row& row : cycle) {
        SCOPED_TRACE(ToString(row.mode));
        viewer->ScrollViewMode();
        Frames(1);
        EXPECT_EQ(viewer->Mode(), row.mode);
        EXPECT_EQ(view->Spherify(), row.spherify);
        EXPECT_EQ(view->Cylindrify(), row.cylindrify);
        EXPECT_EQ(viewer->transform()->Find("FlatControls")->gameObject()->activeSelf(), row.flatControls);
        EXPECT_EQ(viewer->transform()->Find("NonFlatControls")->gameObject()->activeSelf(), !row.flatControls);
    }
    // Switching modes reloads nothing.
    EXPECT_FALSE(view->IsLoading());
}

TEST_F(AdvancedPhotoViewerTest, TheAspectScalesTheFlatGridAndItsAngle) {
    Open(Pictures(1, 4000, 3000), 0);
    SlicedPhotoView* view = viewer->slicedPhotoView();
    viewer->SwitchViewMode(PhotoViewMode::Flat);
    Frames(1);
    // The coefficient is the picture's aspect over the viewer's: (4000 / 3000) / 2 = 0.6667.
    EXPECT_NEAR(view->AngleCoeff(), 0.6667f, 1e-4);
    EXPECT_FLOAT_EQ(Scale().y, 1);

    struct Case {
        float asked, aspect, scaleY;
    };
    // The aspect is clamped to 2..10, so 1 becomes 2 and 25 becomes 10. The height scale is 2 /
    // aspect: 2 / 10 = 0.2 and 2 / 5 = 0.4.
    for (const Case& c : {Case{1, 2, 1}, Case{25, 10, 0.2f}, Case{5, 5, 0.4f}}) {
        viewer->SetAspect(c.asked);
        EXPECT_FLOAT_EQ(viewer->aspect(), c.aspect);
        EXPECT_FLOAT_EQ(Scale().y, c.scaleY);
    }
    // Outside Flat the scale and the coefficient go back to 1, but the aspect of 5 is remembered
    // and applies again on return.
    viewer->SwitchViewMode(PhotoViewMode::Cylindrical);
    Frames(1);
    EXPECT_FLOAT_EQ(Scale().y, 1);
    EXPECT_FLOAT_EQ(view->AngleCoeff(), 1);
    viewer->SwitchViewMode(PhotoViewMode::Flat);
    Frames(1);
    EXPECT_FLOAT_EQ(Scale().y, 0.4f);
    EXPECT_NEAR(view->AngleCoeff(), (4000.0f / 3000.0f) / 5, 1e-5);

    // A picture at least as wide as the aspect fills the whole angle.
    Open(Pictures(1, 8000, 2000), 0);
    viewer->SetAspect(2);
    // 8000 / 2000 = 4, and 4 / 2 would give 2, so the coefficient is capped at 1.
    EXPECT_FLOAT_EQ(view->AngleCoeff(), 1);
}

TEST_F(AdvancedPhotoViewerTest, ADamagedPictureDoesNotLockTheViewer) {
    ArraySlice<ImageInfoData> pictures = Pictures(2);
    // The file is overwritten after the list was built, so its path and recorded size stay valid
    // and only the decode fails.
    std::ofstream(pictures[0].datapath(), std::ios::trunc) << "damaged";
    Open(pictures, 0);
    // The load must end even though it failed, or Open would not settle; the mesh is hidden and
    // one error is logged.
    EXPECT_FALSE(viewer->slicedPhotoView()->meshRenderer()->gameObject()->activeSelf());
    EXPECT_EQ(Errors().size(), 1u);
    viewer->ScrollForward();
    Settle();
    EXPECT_EQ(viewer->Id(), 1);
    // The next good picture has to switch the mesh back on.
    EXPECT_TRUE(viewer->slicedPhotoView()->meshRenderer()->gameObject()->activeSelf());
    EXPECT_EQ(ShownPicture(), 1);
}

TEST_F(AdvancedPhotoViewerTest, TheControlsBindOnceBothAreThere) {
    window->gameObject()->SetActive(true);
    Frames(1);
    // With only the window active the presenter has nothing to connect to; it connects after the
    // viewer has been activated too.
    EXPECT_FALSE(window->presenter()->connected());
    Open(Pictures(2), 0);
    Frames(1);
    ASSERT_TRUE(window->presenter()->connected());
    auto controls = Container::GetInstance<IPhotoViewerControlsView>();
    controls->NonFlatPane().NextButton->InvokeClick();
    Settle();
    EXPECT_EQ(viewer->Id(), 1);
    // Buttons of both panes drive the same viewer: one click here moves the mode from Spherical to
    // Flat.
    controls->FlatPane().SwitchViewModeButton->InvokeClick();
    Frames(1);
    EXPECT_EQ(viewer->Mode(), PhotoViewMode::Flat);
    // The progress bar's value goes through the same clamp as SetAspect, so 25 arrives as 10.
    controls->AspectProgressbar()->OnScrollEvent.Invoke(25);
    EXPECT_FLOAT_EQ(viewer->aspect(), 10);
}

}  // namespace
