#include "app/TestInterstitial.h"

#include "app/UIKit.h"
#include "engine/Json.h"
#include "native/Platform.h"
#include "native/VxNimboMessenger.h"

using namespace engine;

TestInterstitial* TestInterstitial::Create(SceneObject* canvas, const std::string& token) {
    SceneObject* root = SceneObject::Create("TestInterstitial", canvas);
    UIKit::StretchRoot(*root);
    UIKit::AddSortingCanvas(root, UIKit::kSystemLayer, 100);
    UIKit::AddImage(root, "", {0.1f, 0.1f, 0.12f, 1});
    auto* screen = root->AddComponent<TestInterstitial>();
    screen->token = token;
    SceneObject* text = UIKit::Rect("TextToken", root, {0, 0.5f}, {1, 0.5f}, {0, 80}, {-40, 80});
    screen->m_tokenText = UIKit::AddText(text, "", 36, UIKit::kWhite);
    // The top right corner of the screen, whatever its size.
    SceneObject* corner = UIKit::Rect("Close", root, {1, 1}, {1, 1}, {-70, -110}, {90, 90});
    screen->m_closeButton = UIKit::AddCloseButton(corner, "ButtonClose", {0, 0}, 90);
    return screen;
}

void TestInterstitial::OnStart() {
    if (m_tokenText) m_tokenText->text("Token: " + token);
    if (m_closeButton) m_closeButton->onClick.Set(this, [this] { OnClickClose(); });
}

void TestInterstitial::OnClickClose() {
    // The SDK's dismissal message carries the token in a JSON object; a token that already is one
    // goes as it is.
    const std::string message =
        !token.empty() && token.front() == '{' ? token : engine::Json::Dump(nlohmann::json{{"token", token}});
    if (VxNimboMessenger* receiver = Platform::NimboMessenger()) receiver->onInterstitialDismissed(message);
    SceneObject::Destroy(&Owner());
}
