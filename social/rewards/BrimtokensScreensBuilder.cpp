/*
 * Builds the rewards tab and its screens in code, as trees of scene objects with fixed sizes and
 * positions. Small helpers make the rectangles, labels and buttons; larger ones assemble a screen,
 * collect its parts in a SceneValues and pass that to the component's constructor, so children are
 * made before the component that uses them. BuildRewardsTab is the widest entry: it calls Build
 * for the balance block, the denominations view and the email form, then adds the two lists.
 * Templates for pooled rows and buttons are left inactive, outside the grids that show their
 * copies.
 */
#include "social/rewards/BrimtokensScreensBuilder.h"

#include <memory>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
// The injected screens need the facade whole where they are made.
#include "net/social/SocialApi.h"
#include "social/rewards/AvailableCardToRedeem.h"
#include "social/rewards/BrimtokensInfo.h"
#include "social/rewards/BrimtokensRedeemCardView.h"
#include "social/rewards/BrimtokensSendEmailView.h"
#include "social/rewards/BrimtokensTextureContainer.h"
#include "social/rewards/BrimtokensCardView.h"
#include "social/rewards/BrimtokensOffersView.h"
#include "social/rewards/ProfileBrimtokensCardListView.h"
#include "social/rewards/ProfileBrimtokensOffersListView.h"
#include "social/rewards/ProfileBrimtokensView.h"
#include "social/rewards/ProfilePopupMessage.h"
#include "ui/menus/ErrorHandlingSettings.h"
#include "ui/menus/PageDotsBuilder.h"
#include "ui/text/VRInputField.h"
#include "ui/widgets/ConditionalButton.h"
#include "ui/widgets/VRButton.h"
#include "ui/widgets/VRListPage.h"

namespace corvalin {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// A short name for the default size; smaller and larger texts are written as multiples of it, so
// they scale together.
constexpr float FONT = BrimtokensScreensBuilder::FONT_SIZE;

// The base of the other helpers. The cast holds because the object is created with a
// RectTransform. The position is relative to the parent, and an empty one means its origin.
GameObject* Rect(const char* name, engine::Transform* parent, Vector2 size, Vector3 localPosition) {
    GameObject* object = GameObject::Create<RectTransform>(name, parent);
    static_cast<RectTransform*>(object->transform())->SetSizeDelta(size);
    object->transform()->SetLocalPosition(localPosition);
    return object;
}

engine::ui::Text* Label(const char* name, engine::Transform* parent, Vector2 size, Vector3 localPosition,
                        const char* text = "", float fontSize = FONT) {
    auto* label = Rect(name, parent, size, localPosition)->AddComponent<engine::ui::Text>();
    label->SetFontSize(fontSize);
    label->SetText(text);
    return label;
}

// A clickable object (its collider on) with a caption.
GameObject* Clickable(const char* name, engine::Transform* parent, Vector2 size, Vector3 localPosition,
                      const char* caption = "") {
    // The collider takes the object's full width and height with a thin depth, so the clickable
    // area follows the size passed in. The caption child is made even for an empty caption.
    GameObject* object = Rect(name, parent, size, localPosition);
    object->AddComponent<engine::BoxCollider>()->SetSize({size.x, size.y, 0.05f});
    Label("Text", object->transform(), size, {}, caption);
    return object;
}

// The button component comes last, when the collider and the caption already exist.
VRButton* Button(const char* name, engine::Transform* parent, Vector2 size, Vector3 localPosition,
                 const char* caption = "") {
    return Clickable(name, parent, size, localPosition, caption)->AddComponent<VRButton>();
}

BrimtokensInfo* BuildInfo(engine::Transform* parent) {
    GameObject* block = Rect("BrimtokensInfo", parent, {1.6f, 0.5f}, {});
    // The block is handed over switched off; nothing in this builder turns it on.
    block->SetActive(false);
    engine::Transform* at = block->transform();
    BrimtokensInfo::SceneValues values;
    values.coinsCaption = Label("CoinsCaption", at, {0.8f, 0.15f}, {-0.4f, 0.15f, 0}, "Coins");
    values.coinsCount = Label("CoinsCount", at, {0.8f, 0.25f}, {-0.4f, -0.05f, 0}, "0", FONT * 2);
    GameObject* toggle = Clickable("EarnSwitch", at, {0.5f, 0.2f}, {0.45f, 0.05f, 0}, "Earn from adverts");
    // The image argument is evaluated first, so the picture component is on the object before the
    // switch that receives it.
    values.earnSwitch =
        toggle->AddComponent<ConditionalButton>(toggle->AddComponent<engine::ui::Image>(), nullptr);
    values.updateRateCaption =
        Label("UpdateRateCaption", at, {1.6f, 0.12f}, {0, -0.22f, 0}, "Your balance updates once a day", FONT * 0.8f);
    return block->AddComponent<BrimtokensInfo>(values);
}

ProfilePopupMessage* BuildPopup(engine::Transform* parent) {
    GameObject* popup = Rect("InfoPopup", parent, {2.0f, 1.2f}, {0, 0, -0.1f});
    engine::ui::Text* message = Label("Message", popup->transform(), {1.8f, 0.9f}, {0, 0.1f, 0});
    VRButton* close = Button("CloseButton", popup->transform(), {0.3f, 0.2f}, {0, -0.45f, 0}, "Close");
    auto* made = popup->AddComponent<ProfilePopupMessage>(message, close);
    popup->SetActive(false);
    return made;
}

BrimtokensRedeemCardView* BuildRedeemCardView(engine::Transform* parent) {
    GameObject* view = Rect("BrimtokensRedeemCardView", parent, {2.4f, 1.8f}, {});
    // Left off here, since the view's own Init switches it on.
    view->SetActive(false);
    engine::Transform* at = view->transform();
    BrimtokensRedeemCardView::SceneValues values;
    values.cardImage = Rect("CardImage", at, {0.4f, 0.4f}, {-0.95f, 0.7f, 0})->AddComponent<engine::ui::RawImage>();
    values.vendorName = Label("VendorName", at, {1.4f, 0.2f}, {0, 0.75f, 0}, "", FONT * 1.4f);
    values.infoButton = Button("InfoButton", at, {0.2f, 0.2f}, {1.05f, 0.75f, 0}, "i");
    values.minimumRedeem = Label("MinimumRedeem", at, {2.2f, 0.15f}, {0, 0.55f, 0});
    // Lies over the area of the list page. Init hides the list while this label shows the loading
    // text, and a reply with cards swaps the two.
    values.loadingMessage = Label("LoadingMessage", at, {2.2f, 0.2f}, {0, 0, 0});
    GameObject* list = Rect("ListPage", at, {2.2f, 1.2f}, {0, -0.2f, 0});
    GameObject* content = Rect("Content", list->transform(), {2.0f, 1.0f}, {});
    auto* layout = content->AddComponent<engine::ui::GridLayoutGroup>();
    layout->SetCellSize({0.45f, 0.45f});
    layout->SetSpacing({0.05f, 0.05f});
    layout->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
    // Four columns make two rows of the 8 buttons in PER_PAGE. The grid is then 4 * 0.45 + 3 *
    // 0.05 = 1.95 wide and 2 * 0.45 + 0.05 = 0.95 high, just inside the 2.0 by 1.0 content. Change
    // the cell size, the column count or PER_PAGE together.
    layout->SetConstraintCount(4);
    VRButton* left = Button("PreviousPage", list->transform(), {0.15f, 0.3f}, {-1.15f, 0, 0}, "<");
    VRButton* right = Button("NextPage", list->transform(), {0.15f, 0.3f}, {1.15f, 0, 0}, ">");
    // The view's Awake needs a list page with content, as the pool puts its copies there.
    values.listPage = list->AddComponent<VRListPage>(left, right, content->transform());
    // A child of the view and not of the content, so the grid does not give the template a cell.
    values.buttonTemplate = BrimtokensScreensBuilder::BuildDenominationTemplate(at);
    values.infoPopup = BuildPopup(at);
    return view->AddComponent<BrimtokensRedeemCardView>(values);
}

BrimtokensSendEmailView* BuildSendEmailView(engine::Transform* parent) {
    GameObject* form = Rect("BrimtokensSendEmailView", parent, {2.4f, 1.2f}, {});
    form->SetActive(false);
    engine::Transform* at = form->transform();
    engine::ui::Text* label = Label("EnterEmailLabel", at, {2.2f, 0.2f}, {0, 0.35f, 0});
    GameObject* field = Rect("EmailField", at, {1.8f, 0.25f}, {0, 0.05f, 0});
    VRInputField::SceneValues values;
    // The group sits on the form and not on the field, so the label and the Send button are under
    // it too.
    values.deactivatedCanvasGroup = form->AddComponent<engine::CanvasGroup>();
    values.textElement = Label("Value", field->transform(), {1.6f, 0.25f}, {});
    // As large as the field, so a click anywhere on it starts the edit; the small z offset lifts
    // it off the value label.
    values.button = Button("EditEmail", field->transform(), {1.8f, 0.25f}, {0, 0, -0.01f});
    // As large as the whole form and set apart from it in z, which gives the input its own layer
    // over the other parts.
    values.textInputHolder = Rect("TextInputHolder", at, {2.4f, 1.2f}, {0, 0, -0.2f})->transform();
    auto* input = field->AddComponent<VRInputField>(values);
    VRButton* send = Button("SendButton", at, {0.6f, 0.22f}, {0, -0.3f, 0}, "Send");
    return form->AddComponent<BrimtokensSendEmailView>(send, input, label);
}

// What both lists of the tab have: the holder of the rows (a grid of `columns`), the page dots
// under it, the loading label and the error display.
struct ListParts {
    GameObject* holder = nullptr;
    VRPages* pages = nullptr;
    ErrorHandlingSettings error;
    engine::ui::Text* loading = nullptr;
    // Kept so that the row template can be built at exactly the size of a grid cell.
    Vector2 cell;

    // The list's scene values with the row template `view`.
    template <typename List, typename View>
    typename List::SceneValues Values(View* view) const {
        // Works for a list whose SceneValues has these four members. The loading label is not
        // among them: each caller passes it to its list separately.
        typename List::SceneValues values;
        values.viewTemplate = view;
        values.pages = pages;
        values.holder = holder;
        values.errorHandlingSettings = error;
        return values;
    }
};

// Makes the parts in the list's own space and adds no list component; the caller does that once it
// has built the row template.
ListParts BuildListParts(GameObject* list, Vector2 cell, int columns) {
    ListParts parts;
    parts.cell = cell;
    engine::Transform* at = list->transform();
    // Centred at y 0.1 and 1.9 high, the holder ends at -0.85 and leaves the strip beneath it to
    // the page dots. Four offer rows of 0.4 with gaps of 0.05 take 1.75 of that height, and so do
    // two rows of vendor tiles at 0.85.
    GameObject* holder = Rect("Holder", at, {2.4f, 1.9f}, {0, 0.1f, 0});
    auto* layout = holder->AddComponent<engine::ui::GridLayoutGroup>();
    layout->SetCellSize(cell);
    layout->SetSpacing({0.05f, 0.05f});
    layout->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(columns);
    parts.holder = holder;
    parts.pages = PageDotsBuilder::Build(at, 5, 2.4f, -1.0f);
    parts.loading = Label("LoadingText", at, {2.4f, 0.2f}, {0, 0.1f, -0.01f}, "Loading...");
    GameObject* error = Rect("Error", at, {2.4f, 0.6f}, {0, 0.1f, -0.01f});
    // The text is a child of this holder, so switching the holder shows or hides both. The loading
    // label, in contrast, starts visible.
    error->SetActive(false);
    parts.error.ErrorDataHolder = error;
    parts.error.ErrorText = Label("ErrorText", error->transform(), {2.4f, 0.6f}, {});
    return parts;
}

// Places the columns from the row's width. At 2.4 the image is centred at -1.0 and the reward at
// 0.95, while the title is 1.5 wide and spans -0.75 to 0.75. The reward begins at 0.75, so a wider
// text column would run into it.
BrimtokensOffersView* BuildOfferRow(engine::Transform* parent, Vector2 size) {
    GameObject* row = Clickable("BrimtokensOffersView", parent, size, {}, "");
    row->SetActive(false);
    engine::Transform* at = row->transform();
    BrimtokensOffersView::SceneValues values;
    values.image = Rect("Image", at, {0.35f, 0.35f}, {-size.x / 2 + 0.2f, 0, 0})->AddComponent<engine::ui::RawImage>();
    values.title = Label("Title", at, {size.x - 0.9f, 0.15f}, {0, 0.1f, 0});
    values.description = Label("Description", at, {size.x - 0.9f, 0.15f}, {0, -0.1f, 0}, "", FONT * 0.8f);
    values.reward = Label("Reward", at, {0.4f, 0.2f}, {size.x / 2 - 0.25f, 0, 0}, "", FONT * 1.4f);
    // Put on the row itself, where Clickable left the collider, so the whole row is the button's
    // area.
    values.button = row->AddComponent<VRButton>();
    return row->AddComponent<BrimtokensOffersView>(values);
}

// The tile's title follows the width passed in, but the image and the vertical positions are
// fixed. They fit the 0.85 high cell: the title's lower edge is at -0.375 and the tile's at
// -0.425.
BrimtokensCardView* BuildVendorTile(engine::Transform* parent, Vector2 size) {
    GameObject* tile = Clickable("BrimtokensCardView", parent, size, {}, "");
    tile->SetActive(false);
    engine::Transform* at = tile->transform();
    auto* image = Rect("Image", at, {0.45f, 0.45f}, {0, 0.12f, 0})->AddComponent<engine::ui::RawImage>();
    auto* title = Label("Title", at, {size.x, 0.15f}, {0, -0.3f, 0});
    return tile->AddComponent<BrimtokensCardView>(image, title, tile->AddComponent<VRButton>());
}

// A disc of `color` on transparent, SIZE pixels square.
std::shared_ptr<engine::Texture2D> Disc(engine::Color32 color) {
    constexpr int SIZE = 64;
    auto texture = engine::Texture2D::Create(SIZE, SIZE);
    // Pixels outside the disc are never written and keep the value they get here.
    std::vector<engine::Color32> pixels(SIZE * SIZE);
    // With an even side the centre falls between pixels, at 31.5, which keeps the disc
    // symmetrical. The radius is 31, so columns 0 and 63, at a distance of 31.5, stay clear and
    // the disc never touches the border.
    const float centre = (SIZE - 1) / 2.0f, radius = SIZE / 2.0f - 1;
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const float dx = x - centre, dy = y - centre;
            // Comparing squares avoids a root. Pixels are stored row by row, hence y * SIZE + x.
            if (dx * dx + dy * dy <= radius * radius) pixels[y * SIZE + x] = color;
        }
    }
    texture->SetPixels32(pixels);
    texture->Apply(true, true);
    return texture;
}

}  // namespace

// Draws the pictures as plain discs, one colour per offer, so no image file is loaded. The
// container shares ownership of the set.
BrimtokensTextureContainer* BrimtokensScreensBuilder::BuildOfferPictures(engine::Transform* parent) {
    auto textures = std::make_shared<BrimtokensOfferTextures>();
    textures->WelcomeTexture = Disc({240, 190, 40, 255});
    textures->FacebookConfirmTexture = Disc({60, 90, 160, 255});
    textures->PhoneConfirmTexture = Disc({60, 170, 90, 255});
    return GameObject::Create("BrimtokensTextures", parent)->AddComponent<BrimtokensTextureContainer>(textures);
}

// Built without Clickable, because the button carries two labels of its own instead of a caption.
// Its 0.45 square must stay equal to the cell size of the grid in BuildRedeemCardView.
AvailableCardToRedeem* BrimtokensScreensBuilder::BuildDenominationTemplate(engine::Transform* parent) {
    const Vector2 size{0.45f, 0.45f};
    GameObject* object = Rect("AvailableCardToRedeem", parent, size, {});
    object->SetActive(false);
    object->AddComponent<engine::BoxCollider>()->SetSize({size.x, size.y, 0.05f});
    AvailableCardToRedeem::SceneValues values;
    values.currency = Label("Currency", object->transform(), {size.x, 0.15f}, {0, 0.08f, 0});
    values.coins = Label("Coins", object->transform(), {size.x, 0.15f}, {0, -0.1f, 0});
    values.button = object->AddComponent<VRButton>();
    return object->AddComponent<AvailableCardToRedeem>(values);
}

BrimtokensScreens BrimtokensScreensBuilder::BuildRewardsTab(engine::Transform* profileWindow) {
    GameObject* tab = Rect("ProfileBrimtokensView", profileWindow, {5.4f, 2.4f}, {0, -0.4f, 0});
    tab->SetActive(false);
    // A child of the profile window and not of the tab, so hiding the tab leaves the balance block
    // alone.
    GameObject* block = Rect("RewardsBlock", profileWindow, {1.6f, 0.5f}, {1.6f, 1.0f, 0});
    GameObject* offers = Rect("ProfileBrimtokensOffersListView", tab->transform(), {2.6f, 2.2f}, {-1.4f, 0, 0});
    GameObject* cards = Rect("ProfileBrimtokensCardListView", tab->transform(), {2.6f, 2.2f}, {1.4f, 0, 0});
    // Runs before the card list is made, because that list receives the two screens built here.
    BrimtokensScreens made = Build(block->transform(), cards->transform());
    made.tab = tab->AddComponent<ProfileBrimtokensView>();

    ListParts offerParts = BuildListParts(offers, {2.4f, 0.4f}, 1);
    made.offersList = offers->AddComponent<ProfileBrimtokensOffersListView>(
        offerParts.Values<ProfileBrimtokensOffersListView>(BuildOfferRow(offers->transform(), offerParts.cell)),
        offerParts.loading);

    // An extra level that groups the vendor grid, dots, loading label and error text. The
    // denominations view and the email form are its siblings, so the vendor list can be hidden as
    // a whole while one of them is shown.
    GameObject* content = Rect("Content", cards->transform(), {2.6f, 2.2f}, {});
    ListParts cardParts = BuildListParts(content, {1.2f, 0.85f}, 2);
    auto cardValues =
        cardParts.Values<ProfileBrimtokensCardListView>(BuildVendorTile(cards->transform(), cardParts.cell));
    ProfileBrimtokensCardListView::RewardsValues rewards;
    rewards.loadingText = cardParts.loading;
    rewards.content = content;
    rewards.redeemCardView = made.redeemCardView;
    rewards.sendEmailView = made.sendEmailView;
    made.cardList = cards->AddComponent<ProfileBrimtokensCardListView>(cardValues, rewards);
    return made;
}

// Sets just these three members of the result; BuildRewardsTab adds the tab and the two lists. The
// two parents may differ, as the balance block is shown apart from the screens.
BrimtokensScreens BrimtokensScreensBuilder::Build(engine::Transform* blockParent, engine::Transform* screensParent) {
    BrimtokensScreens made;
    made.info = BuildInfo(blockParent);
    made.redeemCardView = BuildRedeemCardView(screensParent);
    made.sendEmailView = BuildSendEmailView(screensParent);
    return made;
}

}  // namespace corvalin
