/*
 * Turns the button flags into one answer: the first tick that finds either flag set writes the
 * cell, and yes wins over no.
 */
#include "core/ContextConfirm.h"

ContextConfirm::ContextConfirm() { deleteWhenFinished = true; }

void ContextConfirm::build()
{
    if (answer) {
        *answer = -1;
    }
}

void ContextConfirm::tickContents(double t, double step)
{
    Context::tickContents(t, step);
    if (!bYesPressed && !bNoPressed) {
        return;
    }
    if (answer) {
        *answer = bYesPressed ? 0 : 1;
    }
    bYesPressed = bNoPressed = false;
    finished = true;
}
