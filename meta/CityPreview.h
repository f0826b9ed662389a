#pragma once
// The city preview panel: the whole journey as rows of two city cards (reached cities show their
// preview, flag and name; later ones are locked and show how they are reached), and the animated
// full-screen preview of one city that a tap on a card opens.
#include "app/QoDialog.h"
#include "app/UIDialog.h"
#include "framework/UITableView.h"
#include "meta/CityInfo.h"

#include <functional>

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
} // namespace engine

class CityPreviewCell : public engine::Component {
public:
    engine::Handle<engine::SceneObject> previewPanel;
    std::shared_ptr<engine::Sprite> m_spriteLockedPreview;
    engine::Handle<engine::Image> m_imagePreview;
    engine::Handle<engine::SceneObject> m_goCity;
    engine::Handle<engine::Button> m_buttonCity;
    engine::Handle<engine::Image> m_imageCountryFlag;
    engine::Handle<engine::Text> m_textCityName;
    engine::Handle<engine::Text> m_textUnlockInfo;
    engine::Handle<engine::SceneObject> m_imageLock;
    engine::Handle<engine::SceneObject> m_goLock;
    engine::Handle<engine::Text> m_textUnlockLevel;
    int m_cityIndex = 0;

    void SetCityIndex(int index);
    void OnClickCity();
};

class CityPreviewRow : public UITableViewCell {
public:
    static constexpr const char* kIdentifier = "CityPreviewRow";
    engine::Handle<CityPreviewCell> m_leftCell;
    engine::Handle<CityPreviewCell> m_rightCell;
    engine::Handle<engine::SceneObject> previewPanel;
    int m_rowIndex = 0;
    void SetRowIndex(int index);
};

class CityPreviewPanel : public UIDialog, public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr const char* kRowTemplate = "CityPreviewRow";
    engine::Handle<engine::SceneObject> m_goCityRow;
    engine::Handle<UITableView> m_tableView;

    void OnCreated() override;
    void OnOpened() override;
    int NumberOfCells(UITableView&) override;
    float HeightForIndex(UITableView&, int) override { return RowHeight(); }
    UITableViewCell* CellForIndex(UITableView& table, int index) override;
    void OnScrollChanged(engine::Vec2) override {}
    float RowHeight() const;
    // The offset that puts the displayed city's row at the top, unless the list ends first.
    static float ScrollOffset(float rowHeight, int displayed, int cities, float viewport);

private:
    engine::Routine ShowList();
};

class CityAnimationPreviewDialog : public QoDialog {
public:
    using CloseCallback = std::function<void()>;
    engine::Handle<engine::Text> m_textCityName;
    engine::Handle<engine::SceneObject> m_goCityContainer;
    engine::Handle<engine::Image> m_imageCityPlaceholder;
    engine::Handle<engine::Button> m_buttonClose;
    int m_cityIndex = 0;
    CloseCallback m_closeCallback;
    Jv::ResMgr::ResLoadRequestPtr m_cityAssetRequest;

    static bool Show(int cityIndex, CloseCallback closeCallback);
    void OnOpened() override;
    void OnClosed() override;
    void OnClickClose();

private:
    engine::Routine LoadCity(Jv::CityInfo city);
};

void RegisterCityPreviewTemplates();
