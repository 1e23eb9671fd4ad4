/*
 * Attaches the comment screens to the player window in two separate steps. BuildModals only fills
 * in scene values, so it belongs before the window component is made from them, while BuildStrip
 * asks a finished window for its panel.
 */
#include "social/comments/CommentsScreensBuilder.h"

#include "social/comments/AppCommentsPanel.h"
#include "social/comments/CommentsWindow.h"
#include "social/comments/NewCommentWindow.h"

namespace corvalin {

void CommentsScreensBuilder::BuildModals(engine::GameObject* windowObject, VideoPlayerComponent::SceneValues& values,
                                         const std::shared_ptr<const ReactionSprites>& reactionSprites) {
    // A window already present in the values is kept, so a second call with the same values builds
    // no duplicates.
    if (!values.commentsWindow)
        values.commentsWindow = CommentsWindow::Build(windowObject->transform(), reactionSprites);
    if (!values.newCommentWindow) values.newCommentWindow = NewCommentWindow::Build(windowObject->transform());
}

AppCommentsPanel* CommentsScreensBuilder::BuildStrip(VideoPlayerComponent* window,
                                                     const std::shared_ptr<const ReactionSprites>& reactionSprites) {
    engine::GameObject* panel = window ? window->panel() : nullptr;
    if (!panel) return nullptr;
    AppCommentsPanel* strip = AppCommentsPanel::Build(panel->transform(), window, reactionSprites);
    // The offset is local to the panel, so the strip moves along with it.
    strip->transform()->SetLocalPosition({0, -2.1f, 3});
    return strip;
}

}  // namespace corvalin
