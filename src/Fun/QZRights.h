#pragma once
// A user's rights for one program, and the one check every command and
// service that writes runs before it writes.
#include <QString>

// The rights of one user for one program; all false when no row was found.
struct TRightFlags {
    bool Add = false;
    bool Edit = false;
    bool Delete = false;
    bool Browse = false;
    bool Print = false;
    bool Verify = false;
    bool Currency = false;
    bool Found = false;
};

// Right kinds, in the order of the rights row.
enum TRightKind { rkAdd = 0, rkEdit, rkDelete, rkBrowse, rkPrint, rkVerify, rkCurrency };

// Whether the flags hold the right of `kind`.
bool HasRight(const TRightFlags& rights, TRightKind kind);

// What a user without the right of `kind` is told.
QString RightRefusal(TRightKind kind);

// Without the right: the right's refusal is shown and the command ends
// silently (qz::Abort), before anything is written. Whatever started the
// command (button, key, double click or a direct call) meets the same check.
void RequireRight(const TRightFlags& rights, TRightKind kind);
