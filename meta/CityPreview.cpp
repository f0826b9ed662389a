/*
 * Shows the journey as a scrolling list of cards, two to a row, and opens an animated view of a
 * city when its card is tapped. The table asks the panel for rows; a row passes an index to each
 * of its two cards, and a card compares its index with the displayed city to choose between the
 * reached and the locked look. A tap hides the panel and opens the dialog, which shows a still
 * picture until the scene template has loaded, and whose closing brings the panel back. The
 * objects and the handles between them are built by the templates registered at the end. Rows are
 * reused, so a card has to set or hide again what an earlier city left on it.
 */
#include "meta/CityPreview.h"

#include "app/ArtRef.h"
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "framework/EventSystem.h"
#include "framework/Messages.h"
#include "framework/SFXMgr.h"
#include "meta/CityContainerPanel.h"
#include "meta/MetaTemplates.h"
#include "meta/TaskCityMgr.h"
#include "meta/TaskStarBox.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using Kestrel::eUIClassName;
using Kestrel::eUICommonMessage;

namespace {
// The empty static list lets callers hold a reference even when there is no TaskCityMgr; they then
// see a journey of no cities.
const std::vector<Jv::CityInfo>& Journey() {
    static const std::vector<Jv::CityInfo> none;
    TaskCityMgr* cities = TaskCityMgr::S();
    return cities ? cities->GetAllCityInfos() : none;
}
void Shown(const Handle<SceneObject>& o, bool on) {
    if (SceneObject* p = o.Get()) p->SetActive(on);
}
// For a handle to a component this switches the whole object it sits on, including that object's
// children. Handles to a SceneObject go to the plain overload above.
template <class T> void Shown(const Handle<T>& c, bool on) {
    if (T* p = c.Get()) p->Owner().SetActive(on);
}
} // namespace

// ------------------------------------------------------------------------------------- cards

void CityPreviewCell::SetCityIndex(int index) {
    m_cityIndex = index;
    const auto& all = Journey();
    // The last row of an odd journey has no city for its right card: with 5 cities, row 2 asks for
    // 4 and 5, and 5 is past the end. The card is hidden, and the activation below undoes that
    // when the row is reused for two cities.
    if (index < 0 || index >= static_cast<int>(all.size())) {
        Owner().SetActive(false);
        return;
    }
    Owner().SetActive(true);
    const Jv::CityInfo& city = all[static_cast<size_t>(index)];
    TaskCityMgr* cities = TaskCityMgr::S();
    const int d = cities ? cities->GetDisplayedCityIndex() : 0;
    if (Button* b = m_buttonCity.Get()) b->onClick.Set(this, [this] { OnClickCity(); });
    // Indices up to and including the displayed city count as reached.
    if (index > d) {
        Shown(m_goCity, false);
        Shown(m_goLock, true);
        if (Image* image = m_imagePreview.Get(); image && m_spriteLockedPreview)
            image->sprite(m_spriteLockedPreview);
        if (cities && cities->GetCityUnlockType() == TaskCityMgr::CityUnlockType::StarBox) {
            Shown(m_textUnlockLevel, false);
            // Only the city right after the displayed one shows the star count. With the displayed
            // index 3, card 4 shows the count and card 5 just its lock.
            const bool next = index == d + 1;
            Shown(m_textUnlockInfo, next);
            TaskStarBox* starBox = TaskStarBox::S();
            if (next && starBox)
                if (Text* t = m_textUnlockInfo.Get())
                    t->text("<color=#FFFF40>" + std::to_string(starBox->GetCurrentCityCollectedStars()) +
                            "</color>/" + std::to_string(starBox->GetCurrentCityTotalStars()));
            // The lock moves up 20 units to make room for the count. The 0 for the other cards
            // matters too, since a reused card may still have it raised.
            if (SceneObject* lock = m_imageLock.Get()) lock->SetLocalPosition({0, next ? 20.f : 0.f, 0});
        } else {
            if (Text* t = m_textUnlockLevel.Get())
                t->text("LV." + std::to_string(cities ? cities->GetCityUnlockLevelOfIndex(index) : 0));
            Shown(m_textUnlockInfo, false);
            Shown(m_textUnlockLevel, true);
        }
        return;
    }
    Shown(m_goCity, true);
    Shown(m_goLock, false);
    if (Image* image = m_imagePreview.Get())
        if (auto sprite = city.GetPreviewSprite()) image->sprite(sprite);
    const bool original = city.isOriginalCity();
    // Cities of the later kind show neither flag nor name, so both objects are switched on every
    // pass, not only when there is something to fill in.
    Shown(m_imageCountryFlag, original);
    Shown(m_textCityName, original);
    if (original) {
        if (Image* flag = m_imageCountryFlag.Get())
            if (auto sprite = Jv::DataMgr::S().GetCountryInfoByCode(city.countryCode).GetCountryFlagSprite())
                flag->sprite(sprite);
        if (Text* name = m_textCityName.Get()) name->text(city.name());
    }
}

void CityPreviewCell::OnClickCity() {
    if (SFXMgr* sfx = SFXMgr::S()) sfx->Basic(BasicSound::Tap);
    // The handle is copied so that the callback holds it by value and does not need this cell,
    // which may be showing another city or be gone when the dialog closes. Should the panel itself
    // be gone, Get gives null and nothing is shown.
    Handle<SceneObject> panel = previewPanel;
    if (SceneObject* p = panel.Get()) p->SetActive(false);
    // If the dialog cannot be opened, its callback will never run, so the panel is shown again at
    // once.
    if (!CityAnimationPreviewDialog::Show(m_cityIndex, [panel] {
            if (SceneObject* p = panel.Get()) p->SetActive(true);
        }))
        if (SceneObject* p = panel.Get()) p->SetActive(true);
}

void CityPreviewRow::SetRowIndex(int index) {
    m_rowIndex = index;
    // The cards get the panel before their index, so that a card is never clickable with a city
    // but without the panel to hide.
    for (auto* cell : {m_leftCell.Get(), m_rightCell.Get()})
        if (cell) cell->previewPanel = previewPanel;
    // Row 0 holds cities 0 and 1, row 3 holds cities 6 and 7.
    if (CityPreviewCell* left = m_leftCell.Get()) left->SetCityIndex(2 * index);
    if (CityPreviewCell* right = m_rightCell.Get()) right->SetCityIndex(2 * index + 1);
}

// ------------------------------------------------------------------------------------ panel

float CityPreviewPanel::RowHeight() const {
    // The height comes from the row template. Without one it is 0, and ShowList then scrolls to
    // the top.
    SceneObject* row = m_goCityRow.Get();
    auto* rt = row ? RectTransform::Of(row) : nullptr;
    return rt ? rt->Size().y : 0.f;
}

int CityPreviewPanel::NumberOfCells(UITableView&) {
    // Rounded up, so that a single last city gets a row: 5 cities make 3 rows, and none make 0.
    return static_cast<int>((Journey().size() + 1) / 2);
}

// The first value puts the displayed city's row at the top, the second is the furthest the list
// can scroll. With rows of 270, 10 cities and a view of 900, city 3 gives min(270, 450) = 270, and
// city 8 gives min(1080, 450) = 450. A list shorter than the view gives a negative value, which
// the caller raises to 0.
float CityPreviewPanel::ScrollOffset(float h, int d, int n, float v) {
    return std::min(h * std::floor(d / 2.f), h * std::ceil(n / 2.f) - v);
}

void CityPreviewPanel::OnCreated() {
    if (UITableView* table = m_tableView.Get()) {
        table->Datasource = this;
        table->Delegate = this;
    }
}

void CityPreviewPanel::OnOpened() {
    UIDialog::OnOpened();
    StartRoutine(ShowList());
}

// One frame after the panel opened, when its rectangles are laid out: the rows, scrolled to the
// displayed city's row, laid out again at that offset.
Routine CityPreviewPanel::ShowList() {
    co_await NextFrame();
    UITableView* table = m_tableView.Get();
    if (!table) co_return;
    TaskCityMgr* cities = TaskCityMgr::S();
    float viewport = 0;
    if (auto* rt = RectTransform::Of(&table->Owner())) viewport = rt->rect().height;
    table->ReloadData();
    table->ScrollToOffset(
        0, std::max(0.f, ScrollOffset(RowHeight(), cities ? cities->GetDisplayedCityIndex() : 0,
                                      static_cast<int>(Journey().size()), viewport)));
    table->ReloadData();
}

UITableViewCell* CityPreviewPanel::CellForIndex(UITableView& table, int index) {
    UITableViewCell* cell = table.DequeueReusableCellWithIdentifier(CityPreviewRow::kIdentifier);
    // A new row is made only when the table has none to reuse. The identifier is what lets the
    // table hand this row back later, and the panel handle stays with the row, so both are set
    // just once.
    if (!cell) {
        SceneObject* copy =
            Templates::Instantiate(kRowTemplate, table.content() ? &table.content()->Owner() : nullptr);
        cell = copy ? copy->GetComponent<CityPreviewRow>() : nullptr;
        if (!cell) return nullptr;
        copy->SetActive(true);
        cell->identifier = CityPreviewRow::kIdentifier;
        static_cast<CityPreviewRow*>(cell)->previewPanel = Handle<SceneObject>(&Owner());
    }
    // Runs for new and reused rows alike; this is what gives the row its current cities.
    if (auto* row = dynamic_cast<CityPreviewRow*>(cell)) row->SetRowIndex(index);
    return cell;
}

// -------------------------------------------------------------------------- animated preview

bool CityAnimationPreviewDialog::Show(int cityIndex, CloseCallback closeCallback) {
    UIMgr* ui = UIMgr::Current();
    SceneObject* o = ui ? ui->OpenUIDialog(eUIClassName::CityAnimationPreviewDialog) : nullptr;
    auto* dialog = o ? o->GetComponent<CityAnimationPreviewDialog>() : nullptr;
    // On false the callback has been neither kept nor called, so the caller has to undo its own
    // preparations.
    if (!dialog) return false;
    // These are set after OpenUIDialog has returned, while OnOpened reads the index: the dialog
    // relies on OnOpened running later than this.
    dialog->m_cityIndex = cityIndex;
    dialog->m_closeCallback = std::move(closeCallback);
    return true;
}

void CityAnimationPreviewDialog::OnOpened() {
    QoDialog::OnOpened();
    Kestrel::EventSystem::S()->Send(eUICommonMessage::CityPreviewWillAppear);
    const auto& all = Journey();
    // An index outside the journey gives an empty record; the dialog then opens without a name and
    // starts no load.
    Jv::CityInfo city = m_cityIndex >= 0 && m_cityIndex < static_cast<int>(all.size())
                            ? all[static_cast<size_t>(m_cityIndex)]
                            : Jv::CityInfo{};
    if (Text* name = m_textCityName.Get()) {
        // The code is tested as well, because an empty record has index 0 and would count as an
        // original city.
        name->Owner().SetActive(city.isOriginalCity() && !city.cityCode.empty());
        name->text(city.name());
    }
    // The still picture covers the time of the load and stays if the load fails.
    if (Image* placeholder = m_imageCityPlaceholder.Get()) {
        placeholder->Owner().SetActive(true);
        if (auto sprite = city.GetPreviewSprite()) placeholder->sprite(sprite);
    }
    if (Button* b = m_buttonClose.Get()) b->onClick.Set(this, [this] { OnClickClose(); });
    if (!city.templateName.empty()) StartRoutine(LoadCity(city));
}

// The city is taken by value because the routine outlives the call in OnOpened, whose local record
// is gone after the first wait.
Routine CityAnimationPreviewDialog::LoadCity(Jv::CityInfo city) {
    m_cityAssetRequest = city.GetCityTemplateAsync();
    // The routine keeps its own hold on the request, since OnClosed clears the member while the
    // wait may still be running.
    auto request = m_cityAssetRequest;
    co_await WaitDone(request);
    if (request->asset && request->asset->Kind() == AssetKind::Template) {
        if (Image* placeholder = m_imageCityPlaceholder.Get()) {
            placeholder->sprite(nullptr);
            placeholder->Owner().SetActive(false);
        }
        // The new scene finds the CityContainerPanel on this container and is laid out by it: 720
        // / 512 gives a scale of about 1.41.
        Jv::InstantiateCity(request->asset, city, m_goCityContainer.Get());
    }
    m_cityAssetRequest = nullptr;
}

void CityAnimationPreviewDialog::OnClickClose() {
    if (SFXMgr* sfx = SFXMgr::S()) sfx->Basic(BasicSound::CloseDialog);
    TaskCityMgr* cities = TaskCityMgr::S();
    const auto& all = Journey();
    const int n = static_cast<int>(all.size());
    int d = cities ? cities->GetDisplayedCityIndex() : 0;
    // The displayed index can equal the number of cities, one past the last; the last city then
    // counts as the displayed one. With 10 cities, 10 becomes 9.
    if (d == n) d = n - 1;
    // The bundle of the previewed city is released unless it belongs to the displayed city, whose
    // scene may still need it. The range test also keeps an empty journey from being indexed.
    if (m_cityIndex != d && m_cityIndex >= 0 && m_cityIndex < n)
        all[static_cast<size_t>(m_cityIndex)].ClearCityAssetBundle();
    Kestrel::EventSystem::S()->Send(eUICommonMessage::CityPreviewWillDisappear);
    // The callback is taken out of the dialog before the dialog is closed, because its members may
    // not be usable afterwards. It runs last, so the panel returns once the dialog has been told
    // to close.
    auto callback = std::move(m_closeCallback);
    m_closeCallback = nullptr;
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::CityAnimationPreviewDialog);
    if (callback) callback();
}

void CityAnimationPreviewDialog::OnClosed() {
    QoDialog::OnClosed();
    // A load that has not finished is given up here, whichever way the dialog was closed.
    if (m_cityAssetRequest) m_cityAssetRequest->Abort();
    m_cityAssetRequest = nullptr;
}

// -------------------------------------------------------------------------------- templates

namespace {
// The text takes no part in hit tests, so that it does not catch a tap meant for the button
// beneath it.
Text* CardText(SceneObject* parent, const std::string& name, Vec2 position, Vec2 size, float fontSize) {
    SceneObject* o = UIKit::Centered(name, parent, position, size);
    Text* t = UIKit::AddText(o, "", fontSize, UIKit::kWhite, TextAnchor::MiddleCenter, true);
    t->raycastTarget(false);
    return t;
}

// Builds the card with both looks in it, "City" for a reached city and "Lock" for a locked one.
// They fill the same area, and SetCityIndex shows one of them at a time. The picture and its
// button lie outside both and serve either look.
CityPreviewCell* BuildCard(SceneObject* row, const std::string& name, float x) {
    SceneObject* card = UIKit::Centered(name, row, {x, 0}, {300, 250});
    auto* cell = card->AddComponent<CityPreviewCell>();
    // The picture on its button, the flag and the name in a line under it.
    Button* button = UIKit::AddButton(card, "ButtonCity", "", {0, 18}, {280, 204}, "panel_cell");
    cell->m_buttonCity = Handle<Button>(button);
    SceneObject* preview = UIKit::Centered("Preview", &button->Owner(), {0, 0}, {256, 184});
    Image* image = UIKit::AddImage(preview, "panel_dark");
    image->raycastTarget(false);
    cell->m_imagePreview = Handle<Image>(image);
    // Drawn in code at the size of the preview picture, so a locked card needs nothing from the
    // city's packs.
    cell->m_spriteLockedPreview = UIKit::RoundedRect("city_locked_preview", 256, 184, 14,
                                                     {0.35f, 0.38f, 0.45f, 1}, {0.2f, 0.22f, 0.28f, 1});
    SceneObject* reached = UIKit::Stretched("City", card);
    SceneObject* flag = UIKit::Centered("Flag", reached, {-110, -106}, {46, 30});
    Image* flagImage = UIKit::AddImage(flag, "panel");
    flagImage->raycastTarget(false);
    cell->m_imageCountryFlag = Handle<Image>(flagImage);
    cell->m_textCityName = Handle<Text>(CardText(reached, "CityName", {18, -106}, {200, 34}, 24));
    cell->m_goCity = Handle<SceneObject>(reached);
    SceneObject* lock = UIKit::Stretched("Lock", card);
    SceneObject* lockImage = UIKit::Centered("ImageLock", lock, {0, 0}, {72, 72});
    Image* lockArt = UIKit::AddImage(lockImage, "round", {1, 1, 1, 0.9f});
    lockArt->raycastTarget(false);
    ArtRef lockRef = ArtRef::Sprite("pz_ui", "icon_lock");
    // Without the icon the plain round shape stays as the lock.
    if (lockRef.Exists()) {
        lockArt->sprite(lockRef.MakeSprite());
        lockArt->type(Image::Type::Simple);
    }
    cell->m_imageLock = Handle<SceneObject>(lockImage);
    // The count of stars under the lock, and what it counts under it (shown and hidden with it),
    // both on the card's picture.
    cell->m_textUnlockInfo = Handle<Text>(CardText(lock, "UnlockInfo", {0, -34}, {240, 32}, 26));
    // The caption is a child of the count, so switching the count's object on or off takes the
    // caption along.
    CardText(&cell->m_textUnlockInfo->Owner(), "Caption", {0, -26}, {240, 22}, 18)
        ->text(UIKit::Tr("StarsToUnlock"));
    cell->m_textUnlockLevel = Handle<Text>(CardText(lock, "UnlockLevel", {0, -45}, {240, 36}, 26));
    cell->m_goLock = Handle<SceneObject>(lock);
    return cell;
}
} // namespace

void RegisterCityPreviewTemplates() {
    Templates::Register(CityPreviewPanel::kRowTemplate, [](SceneObject& root) {
        auto* rt = root.AddComponent<RectTransform>();
        // The row spans the width of the list and hangs from its top edge. Both anchors have the
        // same height, so the 270 is the row's full height, which RowHeight reads for scrolling;
        // cards of 250 leave 20 between rows.
        rt->SetAnchors({0, 1}, {1, 1});
        rt->pivot({0.5f, 1});
        rt->sizeDelta({0, 270});
        auto* row = root.AddComponent<CityPreviewRow>();
        // Cards 300 wide at -160 and 160 reach from -310 to -10 and from 10 to 310, which leaves a
        // gap of 20 in the middle.
        row->m_leftCell = Handle<CityPreviewCell>(BuildCard(&root, "Left", -160));
        row->m_rightCell = Handle<CityPreviewCell>(BuildCard(&root, "Right", 160));
    });

    UIMgr::RegisterTemplate(eUIClassName::CityPreviewPanel, [](SceneObject& root) {
        SceneObject* rowTemplate = nullptr;
        UITableView* table =
            ListPanel(root, {0.16f, 0.2f, 0.3f, 1}, CityPreviewPanel::kRowTemplate, &rowTemplate);
        auto* panel = root.AddComponent<CityPreviewPanel>();
        panel->m_tableView = Handle<UITableView>(table);
        panel->m_goCityRow = Handle<SceneObject>(rowTemplate);
    });

    UIMgr::RegisterTemplate(eUIClassName::CityAnimationPreviewDialog, [](SceneObject& root) {
        UIKit::StretchRoot(root);
        UIKit::AddSortingCanvas(&root, UIKit::kPopupLayer, 15);
        UIKit::AddMask(&root, "Mask", {0.05f, 0.06f, 0.1f, 1});
        auto* dialog = root.AddComponent<CityAnimationPreviewDialog>();
        SceneObject* container = UIKit::Centered("CityContainer", &root, {0, -100}, {720, 720});
        // Used here for the layout alone: the dialog loads the template itself and does not call
        // ShowCity, so that it can take the placeholder away at the right moment.
        container->AddComponent<Jv::CityContainerPanel>();
        dialog->m_goCityContainer = Handle<SceneObject>(container);
        SceneObject* placeholder = UIKit::Centered("Placeholder", &root, {0, 0}, {512, 400});
        Image* image = UIKit::AddImage(placeholder, "panel_dark");
        image->raycastTarget(false);
        dialog->m_imageCityPlaceholder = Handle<Image>(image);
        SceneObject* name = UIKit::Rect("CityName", &root, {0.5f, 1}, {0.5f, 1}, {0, -260}, {600, 70});
        Text* t = UIKit::AddText(name, "", 48, UIKit::kWhite, TextAnchor::MiddleCenter, true);
        t->raycastTarget(false);
        dialog->m_textCityName = Handle<Text>(t);
        SceneObject* close = UIKit::Rect("Close", &root, {1, 1}, {1, 1}, {-70, -200}, {84, 84});
        dialog->m_buttonClose = Handle<Button>(UIKit::AddCloseButton(close, "ButtonClose", {0, 0}, 84));
    });
}
