/*
 * Collects a star rating and decides by a random draw whether the done button leads to the store.
 * The first star tap fixes the rating, the decision and the texts; the done and close buttons then
 * both leave through Finish, which closes the dialog and runs the caller's callback.
 */
#include "screens/RateDialog.h"

#include "app/PlayerStorageMgr.h"
#include "app/QoGameConfig.h"
#include "engine/Localization.h"
#include "framework/SFXMgr.h"
#include "framework/Utils.h"
#include "native/XkJni.h"
#include "screens/ScreenNav.h"

void RateDialog::OnStart() {
    auto* storage = PlayerStorageMgr::S();
    storage->showRatePanelCount(storage->showRatePanelCount() + 1);
    if (m_buttonClose) m_buttonClose->onClick.Set(this, [this] { onClickClose(); });
    if (m_buttonDone) m_buttonDone->onClick.Set(this, [this] { onClickDone(); });
    for (size_t i = 0; i < m_buttonStars.size(); ++i) {
        int n = static_cast<int>(i) + 1;
        if (m_buttonStars[i]) m_buttonStars[i]->onClick.Set(this, [this, n] { onClickStar(n, StoreDraw()); });
    }
}

int RateDialog::StoreDraw() {
    // A hundred equal weights make each index from 0 to 99 equally likely.
    return Utils::RandomIndex(std::vector<int>(100, 1));
}

void RateDialog::onClickStar(int n, int r) {
    if (m_bClickOnce) return;
    m_bClickOnce = true;
    SFXMgr::S()->Basic(BasicSound::Tap);
    for (size_t i = 0; i < m_buttonStars.size(); ++i) {
        if (!m_buttonStars[i]) continue;
        // For n = 3 the images of stars 0, 1 and 2 are on and the last two off.
        if (engine::SceneObject* image = m_buttonStars[i]->Owner().FindChild("Image"))
            image->SetActive(static_cast<int>(i) < n);
    }
    m_nRateValue = n;
    if (m_buttonDone && m_buttonDone->Owner().Parent()) m_buttonDone->Owner().Parent()->SetActive(true);
    QoGameConfig* config = QoGameConfig::Current();
    int five = config ? config->GetRate5StarInStoreProb() : 100;
    int other = config ? config->GetRateInStoreProb() : 100;
    // With a five-star probability of 30, draws 0 to 29 lead to the store and 30 to 99 do not.
    // Without a config both limits are 100, above any draw.
    m_bShowGotoApp = (n == 5 && r < five) || (n < 5 && r < other);
    auto tr = [](const char* term) { return engine::Localization::Translate(term); };
    if (m_textHint) m_textHint->text(tr(m_bShowGotoApp ? "Please Rate Us in Store" : "Thanks for your rate"));
    if (m_buttonDone)
        if (engine::SceneObject* title = m_buttonDone->Owner().FindChild("ButtonTitle"))
            if (auto* t = title->GetComponent<engine::Text>())
                t->text(tr(m_bShowGotoApp ? "Go to Store" : "Done"));
}

void RateDialog::Finish() {
    // The callback is moved to a local first, since closing may end this object's life; it also
    // cannot run twice.
    CloseCallback done = std::move(closeCallback);
    closeCallback = nullptr;
    ScreenNav::CloseDialog(Kestrel::eUIClassName::RateDialog);
    if (done) done();
}

void RateDialog::onClickDone() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    if (m_bShowGotoApp) XkJni::GotoRateApp();
    Finish();
}

void RateDialog::onClickClose() {
    SFXMgr::S()->Basic(BasicSound::CloseDialog);
    Finish();
}
