/*
 * Runs the tour as a state machine in a component that outlives scene changes. Each frame it
 * checks whether the current phase has lasted long enough, then opens the next stop, or shows the
 * open one to the visitor and closes it. The visitor, the options and the finished flag are shared
 * by the whole program. The options are read as the tour goes, so set them and the visitor before
 * the scene is loaded.
 */
#include "app/ScreenTour.h"

#include "app/ShellTemplates.h"
#include "app/UIMgr.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"

#include <algorithm>
#include <set>

namespace ScreenTour {

namespace {

Visitor& TheVisitor() {
    static Visitor visitor;
    return visitor;
}
Options& TheOptions() {
    static Options options;
    return options;
}
bool g_finished = false;

// Real time, so a dialog that stops game time doesn't stall the tour with it.
double Now() {
    return engine::Runtime::Get().Clock().realTime;
}

// Walks the stops: boots, then for each stop opens it, lets it settle, shows it to the visitor,
// closes it and lets the home screen settle again.
class Driver : public engine::Component {
public:
    void OnStart() override {
        PreparePlayer();
        m_phase = Phase::Booting;
        engine::Runtime::Get().LoadScene(kLoadingSceneName);
    }

    void OnUpdate() override {
        auto& rt = engine::Runtime::Get();
        switch (m_phase) {
        case Phase::Booting:
            // Both are needed: the scene's name alone doesn't show that the interface manager its
            // stops use exists.
            if (rt.ActiveSceneName() != kGameSceneName || !UIMgr::Current()) return;
            m_phase = Phase::Home;
            m_since = Now();
            return;
        case Phase::Home:
            // The home screen's own start (its bars sliding in, the pop-up queue) settles first.
            if (Now() - m_since < 3.0) return;
            Next();
            return;
        case Phase::Settling:
            // The longer wait wins: a stop asking for 3 seconds gets 3 against the default 1.2,
            // while a tour set to 5 gives it 5.
            if (Now() - m_since < std::max(TheOptions().settleSeconds, Stops()[m_next].settleSeconds)) return;
            Visit();
            return;
        case Phase::Closing:
            if (Now() - m_since < TheOptions().closeSeconds) return;
            Next();
            return;
        case Phase::Done:
            return;
        }
    }

private:
    enum class Phase { Booting, Home, Settling, Closing, Done };

    // Opens the next wanted stop and leaves m_next on it for Visit, which moves on. A filter that
    // matches no name skips to the end, and the tour finishes without a visit.
    void Next() {
        const auto& stops = Stops();
        const auto& only = TheOptions().only;
        while (m_next < stops.size() && !only.empty() &&
               std::find(only.begin(), only.end(), stops[m_next].name) == only.end())
            ++m_next;
        if (m_next >= stops.size()) {
            m_phase = Phase::Done;
            g_finished = true;
            engine::Log::Info("tour", "visited every screen");
            if (TheOptions().quitWhenDone) engine::Runtime::Get().RequestQuit();
            return;
        }
        const Stop& stop = stops[m_next];
        engine::Log::Info("tour", "opening " + stop.name);
        if (stop.open) stop.open();
        m_phase = Phase::Settling;
        // Taken after open returns, so time spent opening doesn't count as settling.
        m_since = Now();
    }

    // The roots are looked up while the screen is still open. The screens are closed before the
    // stop's own close, which then only has to put back the rest.
    void Visit() {
        const Stop& stop = Stops()[m_next];
        if (TheVisitor()) TheVisitor()(stop, RootsOf(stop));
        CloseAll();
        if (stop.close) stop.close();
        ++m_next;
        m_phase = Phase::Closing;
        m_since = Now();
    }

    Phase m_phase = Phase::Booting;
    double m_since = 0;
    size_t m_next = 0;
};

// These belong to the home screen or the table itself, so CloseAll leaves them open between stops.
bool IsPersistent(Kestrel::eUIClassName name) {
    using N = Kestrel::eUIClassName;
    return name == N::BlockPanel || name == N::TopPanel || name == N::BottomPanel || name == N::GameHintPanel;
}

} // namespace

std::vector<engine::SceneObject*> RootsOf(const Stop& stop) {
    std::vector<engine::SceneObject*> roots;
    if (stop.roots) roots = stop.roots();
    // Dropping nulls first lets a list of nothing but nulls fall back to the canvas too.
    std::erase(roots, nullptr);
    if (roots.empty())
        if (engine::SceneObject* canvas = engine::Runtime::Get().Find("Canvas")) roots.push_back(canvas);
    return roots;
}

void CloseAll() {
    UIMgr* ui = UIMgr::Current();
    if (!ui) return;
    // A dialog that stops game time while it is open gives it back when its own buttons close
    // it; closed from outside, the tour gives it back.
    engine::Runtime::Get().SetTimeScale(1);
    // Walks the enum by number, up to AccountSelectData; a screen numbered after it would be
    // missed here and in UnvisitedScreens. END is skipped as a marker.
    for (int i = static_cast<int>(Kestrel::eUIClassName::BEGIN) + 1;
         i <= static_cast<int>(Kestrel::eUIClassName::AccountSelectData); ++i) {
        const auto name = static_cast<Kestrel::eUIClassName>(i);
        if (name == Kestrel::eUIClassName::END || IsPersistent(name)) continue;
        if (ui->GetOpenedDialogByName(name)) ui->CloseUIDialog(name);
        if (ui->GetOpenedUIPanelByName(name)) {
            ui->CloseUIPanel(name, true, false);
            ui->CloseUIPanel(name, true, true);
        }
    }
}

std::vector<Kestrel::eUIClassName> UnvisitedScreens() {
    std::set<Kestrel::eUIClassName> shown;
    for (const Stop& stop : Stops())
        shown.insert(stop.shows.begin(), stop.shows.end());
    std::vector<Kestrel::eUIClassName> missing;
    for (int i = static_cast<int>(Kestrel::eUIClassName::BEGIN) + 1;
         i <= static_cast<int>(Kestrel::eUIClassName::AccountSelectData); ++i) {
        const auto name = static_cast<Kestrel::eUIClassName>(i);
        // A value without a template can't be opened, so it isn't reported as missing.
        if (name == Kestrel::eUIClassName::END || UIMgr::TemplateNameOf(name).empty()) continue;
        if (!shown.count(name)) missing.push_back(name);
    }
    return missing;
}

void Register() {
    engine::Scenes::Register(kSceneName, [] {
        // Reset when the scene is built, so a second tour doesn't start out finished.
        g_finished = false;
        engine::SceneObject* o = engine::SceneObject::Create("ScreenTour");
        // The tour loads the loading scene and then waits for the game scene; without this the
        // driver would go with its own scene.
        o->KeepAcrossLoads();
        o->AddComponent<Driver>();
    });
}

void SetVisitor(Visitor visitor) {
    TheVisitor() = std::move(visitor);
}

void SetOptions(Options options) {
    TheOptions() = std::move(options);
}

bool Finished() {
    return g_finished;
}

} // namespace ScreenTour
