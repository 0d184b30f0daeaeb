#pragma once
// The golden claw: a booster bought with diamonds for the next catch, whose
// grip on the toy it closes on can neither slip nor tear. One waits at a
// time, kept in the stored `GoldenClaw` until a catch uses it.
class GoldenClaw {
public:
    static constexpr int Price = 2;  // diamonds

    static bool Armed();
    // Whether Buy() would buy one now: none waiting and the diamonds there.
    static bool CanBuy();
    // Takes the price and arms the next catch, in one write at once; false
    // (nothing taken) when one already waits or the diamonds are short.
    static bool Buy();
    // Used by a catch that starts: true when one was waiting (now used up).
    static bool Use();
};
