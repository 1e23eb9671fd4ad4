// The denominations of one vendor: its name, a minimum-redeem line, its icon (filled by the vendor
// list), an info button that opens a popup with the vendor's description, and one button per
// denomination, 8 a page, from a pool of 10 copies of the template. Init shows the view in its
// loading state and asks for the vendor's denominations; the reply fills the list (or puts the
// no-denomination text into both labels, or the failure text into the loading message), also
// after the view was hidden, unless a later Init has asked for another vendor since. A click on an
// affordable denomination raises OnCardSelect. Hiding the view gives every button back to the pool,
// clears the list page, drops the info button's listeners and closes the popup.
//
// Scene component, main thread only.
#pragma once

#include <memory>
#include <vector>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/kernel/CloneMap.h"
#include "engine/kernel/Event.h"
#include "engine/kernel/Object.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "social/rewards/AvailableCardToRedeem.h"
#include "social/rewards/ProfilePopupMessage.h"
#include "social/rewards/RedeemCardInfo.h"
#include "ui/menus/TemplatePool.h"
#include "ui/widgets/VRButton.h"
#include "ui/widgets/VRListPage.h"

namespace corvalin {

class SocialApi;

class BrimtokensRedeemCardView : public InjectedBehaviour {
public:
    static constexpr int POOL_SIZE = 10;
    static constexpr int PER_PAGE = 8;
    static constexpr const char* LOADING = "loading";
    static constexpr const char* NO_CARDS = "profile_brimtokens_no_available_cards_to_redeem";
    static constexpr const char* MINIMUM = "profile_brimtokens_redeem_minimum_currency";

    struct SceneValues {
        engine::ui::Text* vendorName = nullptr;
        engine::ui::Text* minimumRedeem = nullptr;
        engine::ui::RawImage* cardImage = nullptr;
        AvailableCardToRedeem* buttonTemplate = nullptr;
        VRListPage* listPage = nullptr;
        engine::ui::Text* loadingMessage = nullptr;
        VRButton* infoButton = nullptr;
        ProfilePopupMessage* infoPopup = nullptr;
    };

    BrimtokensRedeemCardView() = default;
    explicit BrimtokensRedeemCardView(const SceneValues& values)
        : _vendorName(values.vendorName), _minimumRedeem(values.minimumRedeem), _cardImage(values.cardImage),
          _buttonTemplate(values.buttonTemplate), _listPage(values.listPage), _loadingMessage(values.loadingMessage),
          _infoButton(values.infoButton), _infoPopup(values.infoPopup) {}
    BrimtokensRedeemCardView(const BrimtokensRedeemCardView&) = delete;
    ~BrimtokensRedeemCardView() override;

    // Shows the view for the vendor and loads its denominations.
    void Init(const BrimtokensRedeemCardItem& vendor);
    // The image the caller fills with the vendor's icon.
    engine::ui::RawImage* CardImage() const { return _cardImage.get(); }

    engine::Event<RedeemCardInfo> OnCardSelect;

    engine::ui::Text* vendorName() const { return _vendorName.get(); }
    engine::ui::Text* minimumRedeem() const { return _minimumRedeem.get(); }
    engine::ui::Text* loadingMessage() const { return _loadingMessage.get(); }
    VRListPage* listPage() const { return _listPage.get(); }
    VRButton* infoButton() const { return _infoButton.get(); }
    ProfilePopupMessage* infoPopup() const { return _infoPopup.get(); }
    // The buttons in use, in denomination order.
    const std::vector<engine::Ref<AvailableCardToRedeem>>& buttons() const { return _buttons; }
    const TemplatePool<AvailableCardToRedeem>* pool() const { return _pool.get(); }

    // Makes the pool of denomination buttons under the list page's content.
    void Awake() override;
    void OnDisable() override;

private:
    void OnCards(const BrimtokensRedeemCardItem& vendor, const std::vector<Card>& cards);
    void OnFailure(const std::string& failure);
    static void SetActive(engine::Component* component, bool active);

    Inject<SocialApi> _socialApi{this};
    engine::Ref<engine::ui::Text> _vendorName;
    engine::Ref<engine::ui::Text> _minimumRedeem;
    engine::Ref<engine::ui::RawImage> _cardImage;
    engine::Ref<AvailableCardToRedeem> _buttonTemplate;
    engine::Ref<VRListPage> _listPage;
    engine::Ref<engine::ui::Text> _loadingMessage;
    engine::Ref<VRButton> _infoButton;
    engine::Ref<ProfilePopupMessage> _infoPopup;
    std::unique_ptr<TemplatePool<AvailableCardToRedeem>> _pool;
    std::vector<engine::Ref<AvailableCardToRedeem>> _buttons;
    // Counts the Init calls: a reply for an earlier one is dropped.
    unsigned _request = 0;
};

}  // namespace corvalin
