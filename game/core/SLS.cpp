/*
 * Both calls look the save system up afresh, so no pointer to it is kept here.
 */
#include "game/core/SLS.h"

#include <stdexcept>

#include "game/core/SaveLoadSystem.h"

SaveLoadData& SLS::Data() {
    SaveLoadSystem* s = SaveLoadSystem::Instance.Get();
    // Awake sets Instance before Load fills the document, so both are checked.
    if (!s || !s->Data()) throw engine::MissingReference("SLS: no SaveLoadSystem holds the save document");
    return *s->Data();
}

void SLS::Save() {
    SaveLoadSystem* s = SaveLoadSystem::Instance.Get();
    if (!s) throw engine::MissingReference("SLS: no SaveLoadSystem to write the save document");
    s->SaveData();
}
