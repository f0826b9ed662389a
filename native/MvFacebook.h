#pragma once
// The social-login front, as far as the start-up's account check calls it.
class MvFacebook {
public:
    // Logs the player out on the native side.
    static void Logout();
};
