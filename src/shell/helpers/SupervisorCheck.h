#pragma once

// The database side of the supervisor password and access-code checks. The typed secret is
// scrambled (suite::EncryptDecrypt) and compared with the stored scrambled value; the typed
// user ID is placed into the statements with its apostrophes doubled, so an ID such as
// "' or '1'='1" simply finds no user.

#include <QString>

class SupervisorCheck {
public:
    // The password dialog's check: an employee of department "47" or "00" whose right codes
    // are "A" and "S", with that password. Arguments as typed; the caller trims them.
    static bool GetPassword(const QString& userId, const QString& password);

    // The access-code check: the access-check procedure knows the user and code, and the user
    // holds the supervisor right of the cashier module. On success *supervisorName receives
    // "Last, First Middle"; on refusal it is emptied. Arguments are trimmed here.
    static bool ValidateUserAccess(const QString& userId, const QString& accessCode,
                                   QString* supervisorName = nullptr);

    // Whether the user's cashier rights row grants the supervisor right.
    static bool HasSupervisorRights(const QString& userId);
};
