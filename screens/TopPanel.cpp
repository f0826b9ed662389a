#include "screens/TopPanel.h"

#include "app/DataManager.h"
#include "app/PlayerStorageMgr.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/Utils.h"
#include "table/BestScoreDialog.h"
#include "table/GameMgr.h"
#include "table/GameUi.h"

#include <algorithm>
#include <memory>

using Kestrel::eGameMessage;
using Kestrel::eUICommonMessage;
using Kestrel::EventSystem;
using Kestrel::ObjectArray;
using Kestrel::OnEvent;

namespace {

int FirstInt(const ObjectArray& param, int fallback = 0) {
    if (param.empty()) return fallback;
    if (auto* v = std::any_cast<int>(&param[0])) return *v;
    return fallback;
}

float Fraction(int cur, int need) {
    if (need <= 0) return 0;
    return std::clamp(static_cast<float>(cur) / static_cast<float>(need), 0.0f, 1.0f);
}

} // namespace

void TopPanel::OnCreate() {
    if (m_goSubMenu) {
        engine::Vec3 p = m_goSubMenu->LocalPosition();
        m_goSubMenu->SetLocalPosition({p.x, p.y + TOP_MOVE_OFFSETY, p.z});
    }
    auto* bus = EventSystem::S();
    bus->Register(eUICommonMessage::ChangeStatus, OnEvent(this, &TopPanel::recvChangeStatus));
    bus->Register(eUICommonMessage::PlayAddCoinAction, OnEvent(this, &TopPanel::recvPlayAddCoins));
    bus->Register(eUICommonMessage::RefreshCoins, OnEvent(this, &TopPanel::recvRefreshCoins));
    bus->Register(eUICommonMessage::RefreshName, OnEvent(this, &TopPanel::recvRefreshName));
    bus->Register(eGameMessage::Move, OnEvent(this, &TopPanel::recvMove));
    bus->Register(eGameMessage::ChangeScore, OnEvent(this, &TopPanel::recvChangeScore));
    bus->Register(eGameMessage::RefreshTime, OnEvent(this, &TopPanel::recvRefreshTime));
}

void TopPanel::OnDestroy() {
    auto* bus = EventSystem::S();
    bus->UnRegister(eUICommonMessage::ChangeStatus, OnEvent(this, &TopPanel::recvChangeStatus));
    bus->UnRegister(eUICommonMessage::PlayAddCoinAction, OnEvent(this, &TopPanel::recvPlayAddCoins));
    bus->UnRegister(eUICommonMessage::RefreshCoins, OnEvent(this, &TopPanel::recvRefreshCoins));
    bus->UnRegister(eUICommonMessage::RefreshName, OnEvent(this, &TopPanel::recvRefreshName));
    bus->UnRegister(eGameMessage::Move, OnEvent(this, &TopPanel::recvMove));
    bus->UnRegister(eGameMessage::ChangeScore, OnEvent(this, &TopPanel::recvChangeScore));
    bus->UnRegister(eGameMessage::RefreshTime, OnEvent(this, &TopPanel::recvRefreshTime));
}

void TopPanel::OnStart() {
    if (m_imageCoin) m_vecTopCoinIconPosition = m_imageCoin->Owner().Position();
    if (auto* data = DataManager::S()) WriteCoins(data->CoinNum());
    recvRefreshName(0, {});
    refreshExp(0);
}

// ---------------------------------------------------------------- status

void TopPanel::recvChangeStatus(int, const ObjectArray&) {
    auto* mgr = GameMgr::Peek();
    bool inGame = mgr && mgr->IsInGame();
    bool tutorial = mgr && mgr->isInTutorial;
    GameUi::SetActive(m_goHintFinger, false);
    m_bInMenu = !inGame;
    GameUi::SetActive(m_goMainMenu, !inGame);
    GameUi::SetActive(m_goSubMenu, !inGame);
    GameUi::SetActive(m_goOtherMenu, !inGame);
    GameUi::SetActive(m_goInGame, inGame && !tutorial);
    GameUi::SetActive(m_goInTutorial, inGame && tutorial);
    if (m_buttonSetting) m_buttonSetting->Owner().SetActive(true);
    SetButtonCoinShopIsInteractable(true);
    if (!inGame) {
        recvRefreshName(0, {});
        refreshExp(0);
    } else if (!tutorial) {
        refreshExp(0);
        recvMove(0, ObjectArray{std::any(0)});
        recvChangeScore(0, ObjectArray{std::any(0)});
        recvRefreshTime(0, ObjectArray{std::any(0)});
    }
}

void TopPanel::ForceHideInGame() {
    GameUi::SetActive(m_goInGame, false);
    GameUi::SetActive(m_goHintFinger, false);
}

void TopPanel::AutoShowMenu(eAddType addType, int addValue) {
    if (!m_bInMenu) {
        GameUi::SetActive(m_goMainMenu, true);
        if (m_buttonSetting) m_buttonSetting->Owner().SetActive(false);
        SetButtonCoinShopIsInteractable(false);
        GameUi::SetActive(m_goCityLabel, false);
    }
    switch (addType) {
    case eAddType::COIN:
        if (auto* data = DataManager::S()) data->AddCoin(addValue, true);
        break;
    case eAddType::EXP:
        refreshExp(addValue);
        break;
    case eAddType::NONE:
        break;
    }
}

void TopPanel::AutoHideMenu() {
    if (m_bInMenu) return;
    GameUi::SetActive(m_goMainMenu, false);
    if (m_buttonSetting) m_buttonSetting->Owner().SetActive(true);
    SetButtonCoinShopIsInteractable(true);
    // The journey's city label is shown only for the starting city; the journey is not built yet.
    GameUi::SetActive(m_goCityLabel, false);
}

void TopPanel::SetButtonCoinShopIsInteractable(bool b) {
    for (auto& button : m_buttonCoinShops)
        if (button) button->interactable(b);
}

void TopPanel::MoveTopMenu(bool bShowMainMenu, float duration, const std::string& panelTitle) {
    m_mainMenuShown = bShowMainMenu;
    float half = duration / 2;
    float canvasWidth = Utils::GetCanvasSize().x;
    engine::Handle<TopPanel> self(this);
    if (!bShowMainMenu) {
        if (m_textTitle) m_textTitle->text(engine::Localization::Translate(panelTitle));
        if (m_goMainMenu) {
            float y = m_goMainMenu->LocalPosition().y + TOP_MOVE_OFFSETY;
            engine::Tweens::LocalMoveY(*m_goMainMenu, y, half).OnComplete([self, half] {
                if (!self || !self->m_goSubMenu) return;
                float sy = self->m_goSubMenu->LocalPosition().y - TOP_MOVE_OFFSETY;
                engine::Tweens::LocalMoveY(*self->m_goSubMenu, sy, half);
            });
        }
        if (m_goOtherMenu) engine::Tweens::LocalMoveX(*m_goOtherMenu, -canvasWidth, duration);
    } else {
        if (m_goSubMenu) {
            float y = m_goSubMenu->LocalPosition().y + TOP_MOVE_OFFSETY;
            engine::Tweens::LocalMoveY(*m_goSubMenu, y, half).OnComplete([self, half] {
                if (!self || !self->m_goMainMenu) return;
                float my = self->m_goMainMenu->LocalPosition().y - TOP_MOVE_OFFSETY;
                engine::Tweens::LocalMoveY(*self->m_goMainMenu, my, half);
            });
        }
        if (m_goOtherMenu) engine::Tweens::LocalMoveX(*m_goOtherMenu, 0, duration);
    }
}

// ---------------------------------------------------------------- level bar

void TopPanel::SetLevelText(int level) {
    if (m_textLevel) m_textLevel->text("Lv." + std::to_string(level));
}

void TopPanel::refreshExp(int nAddValue) {
    auto* data = DataManager::S();
    if (!data) return;
    int level = data->Level();
    int exp = data->Exp();
    int base = data->GetLevelExp(level);
    int cur = exp - base;
    int need = data->GetNextLevelNeedExp() - base;
    if (nAddValue <= 0) {
        if (m_sliderExp) m_sliderExp->value(level >= DataManager::kMaxLevel ? 1.0f : Fraction(cur, need));
        SetLevelText(level);
        return;
    }
    engine::Handle<TopPanel> self(this);
    engine::Vec3 target = m_buttonTrophy ? m_buttonTrophy->Owner().Position() : engine::Vec3{};
    bool shown = false;
    GameUi::OpenDialog(GameUi::Dialog::BestScoreDialog, [&](engine::SceneObject* dialog) {
        auto* best = dialog ? dialog->GetComponent<BestScoreDialog>() : nullptr;
        if (!best) return;
        shown = true;
        best->ShowWinAddExp(nAddValue, target, [self, nAddValue, level, exp, cur, need](bool skipped) {
            if (self) self->OnWinAddExpShown(nAddValue, skipped, level, exp, cur, need);
        });
    });
    if (!shown) {
        // No dialog to show the gain: keep it and let the chain go on.
        engine::Log::Warning("top bar", "experience display cannot be opened");
        data->PayWinExp(nAddValue);
        refreshExp(0);
        FinishExpStep();
    }
}

void TopPanel::OnWinAddExpShown(int nAddValue, bool skipped, int level, int exp, int cur, int need) {
    auto* data = DataManager::S();
    if (!data) return;
    engine::Handle<TopPanel> self(this);
    bool levelUp = cur + nAddValue >= need && need > 0 && level <= DataManager::kMaxLevel - 1;
    if (!levelUp) {
        float to = level >= DataManager::kMaxLevel ? 1.0f : Fraction(cur + nAddValue, need);
        if (skipped || !m_sliderExp) {
            if (m_sliderExp) m_sliderExp->value(to);
            FinishExpStep();
        } else {
            engine::Handle<engine::Slider> slider = m_sliderExp;
            engine::Tweens::To<float>([slider] { return slider ? slider->value() : 0.0f; },
                                      [slider](float v) {
                                          if (slider) slider->value(v);
                                      },
                                      to, 0.3)
                .SetDelay(0.5)
                .SetTarget(&Owner())
                .OnComplete([self] {
                    if (self) self->FinishExpStep();
                });
        }
    } else {
        int f = level + 2;
        int fakeNeed = data->GetLevelExp(f) - data->GetLevelExp(f - 1);
        int fakeCur = exp + nAddValue - data->GetLevelExp(f - 1);
        auto openLevelUp = [self] {
            if (!self) return;
            // The level-up dialog sends ProcessAddExpOver when it goes; without it the chain goes on.
            if (!GameUi::OpenDialog(GameUi::Dialog::LevelUpDialog, nullptr)) self->FinishExpStep();
        };
        if (skipped || !m_sliderExp) {
            SetLevelText(level + 1);
            if (m_sliderExp) m_sliderExp->value(Fraction(fakeCur, fakeNeed));
            openLevelUp();
        } else {
            engine::Handle<engine::Slider> slider = m_sliderExp;
            auto get = [slider] { return slider ? slider->value() : 0.0f; };
            auto set = [slider](float v) {
                if (slider) slider->value(v);
            };
            float second = Fraction(fakeCur, fakeNeed);
            engine::Tweens::To<float>(get, set, 1.0f, 0.3)
                .SetDelay(0.5)
                .SetTarget(&Owner())
                .OnComplete([self, get, set, level, second, openLevelUp] {
                    if (!self) return;
                    self->SetLevelText(level + 1);
                    set(0);
                    engine::Tweens::To<float>(get, set, second, 0.2)
                        .SetTarget(&self->Owner())
                        .OnComplete(openLevelUp);
                });
        }
    }
    data->PayWinExp(nAddValue);
}

void TopPanel::FinishExpStep() {
    EventSystem::S()->Send(eGameMessage::ProcessAddExpOver);
}

// ---------------------------------------------------------------- coins, name, readouts

void TopPanel::WriteCoins(int coins) {
    for (auto& text : m_textCoins)
        if (text) text->text(std::to_string(coins));
}

void TopPanel::recvRefreshCoins(int, const ObjectArray&) {
    if (auto* data = DataManager::S()) WriteCoins(data->CoinNum());
}

void TopPanel::recvPlayAddCoins(int, const ObjectArray& param) {
    if (param.empty()) return;
    auto* data = DataManager::S();
    if (!data) return;
    int count = FirstInt(param);
    if (count <= 0) {
        WriteCoins(data->CoinNum());
        EventSystem::S()->Send(eUICommonMessage::RefreshCoins);
        return;
    }
    // The coin texts count up from what they show to the new total.
    int from = 0;
    if (!m_textCoins.empty() && m_textCoins[0]) {
        try {
            from = std::stoi(m_textCoins[0]->text());
        } catch (...) {
            from = data->CoinNum() - count;
        }
    }
    auto shown = std::make_shared<float>(static_cast<float>(from));
    engine::Handle<TopPanel> self(this);
    engine::Tweens::To<float>([shown] { return *shown; },
                              [shown, self](float v) {
                                  *shown = v;
                                  if (self) self->WriteCoins(static_cast<int>(v + 0.5f));
                              },
                              static_cast<float>(data->CoinNum()), 0.6)
        .SetEase(engine::Ease::Linear)
        .SetTarget(&Owner())
        .OnComplete([self] {
            if (!self) return;
            if (auto* d = DataManager::S()) self->WriteCoins(d->CoinNum());
            EventSystem::S()->Send(eUICommonMessage::RefreshCoins);
        });
}

void TopPanel::recvRefreshName(int, const ObjectArray&) {
    if (!m_textName) return;
    if (auto* s = PlayerStorageMgr::S()) m_textName->text(s->name());
}

void TopPanel::recvMove(int, const ObjectArray& param) {
    if (m_textMove)
        m_textMove->text(engine::Localization::Translate("Moves:") + "\n" + std::to_string(FirstInt(param)));
}

void TopPanel::WriteScore(int score) {
    if (m_textScore)
        m_textScore->text(engine::Localization::Translate("Score:") + "\n" + std::to_string(score));
}

void TopPanel::recvChangeScore(int, const ObjectArray& param) {
    int to = FirstInt(param);
    engine::Handle<TopPanel> self(this);
    engine::Tweens::Kill("TopPanelScore");
    engine::Tweens::To<float>([self] { return self ? static_cast<float>(self->m_nScore) : 0.0f; },
                              [self](float v) {
                                  if (!self) return;
                                  self->m_nScore = static_cast<int>(v + (v >= 0 ? 0.5f : -0.5f));
                                  self->WriteScore(self->m_nScore);
                              },
                              static_cast<float>(to), 0.1)
        .SetEase(engine::Ease::Linear)
        .SetId("TopPanelScore")
        .SetTarget(&Owner())
        .OnComplete([self, to] {
            if (!self) return;
            self->m_nScore = to;
            self->WriteScore(to);
        });
}

void TopPanel::recvRefreshTime(int, const ObjectArray& param) {
    if (m_textTime)
        m_textTime->text(engine::Localization::Translate("Time:") + "\n" +
                         DataManager::GetMinSecString(FirstInt(param)));
}
