// The account fake's side of the developer server's database: its accounts
// (sessions included) and recovery codes, loaded once and written through.
#include "devserver/AccountServerFake.h"

#include <algorithm>

namespace Dice::Testing {

// Replaces the fake's accounts and recovery codes with those of the given database and keeps its
// address for later saves, so the database must outlive its use here. The accounts are read first
// because the settings and activity rows that follow are matched against them by id.
void AccountServerFake::UseDatabase(DevServerDatabase& database) {
    // The database first, then the fake, as a request takes them.
    DevServerDatabase::Atomically(&database, [&] {
        std::lock_guard<std::mutex> guard(_lock);
        _database = &database;
        // Cleared before loading, so accounts held from before do not mix with the stored ones or
        // appear twice.
        _accounts.clear();
        _recoveryCodes.clear();
        database.Each(
            "SELECT id, name, display_name, email, password_hash, sso_token, is_guest, secret_key, device, "
            "first_login_ticks, first_login_kind, pictures FROM accounts ORDER BY id",
            {}, [this](const DevServerDatabase::Row& row) {
                Account account;
                account.Id = static_cast<int>(row.Int(0));
                account.Name = row.Text(1);
                account.DisplayName = row.Text(2);
                account.Email = row.Text(3);
                account.PasswordHash = row.Text(4);
                account.SsoToken = row.Text(5);
                account.IsGuest = row.Int(6) != 0;
                account.SecretKey = row.Text(7);
                account.Device = row.Text(8);
                // The ticks and the kind are stored in separate columns, so the first login comes
                // back with the kind it was saved with.
                account.FirstLogin =
                    Duvevoze::Common::DateTime(row.Int(9), static_cast<Duvevoze::Common::DateTimeKind>(row.Int(10)));
                account.Pictures = static_cast<int>(row.Int(11));
                _accounts.push_back(account);
                // Raises the id counter to the highest id loaded and never lowers it: with ids 3
                // and 8 and a counter at 5, it ends at 8.
                _nextId = std::max(_nextId, account.Id);
            });
        // The accounts' settings, in a table of their own (older databases lack it).
        database.Run(
            "CREATE TABLE IF NOT EXISTS account_settings (account_id INTEGER PRIMARY KEY, promoted_buddies INTEGER NOT "
            "NULL, presence INTEGER NOT NULL)");
        database.Each("SELECT account_id, promoted_buddies, presence FROM account_settings", {},
                      [this](const DevServerDatabase::Row& row) {
                          const int id = static_cast<int>(row.Int(0));
                          // A row whose id matches no loaded account changes nothing, and an
                          // account without a row keeps the defaults of its fields.
                          for (auto& account : _accounts)
                              if (account.Id == id) {
                                  account.PromotedBuddies = row.Int(1) != 0;
                                  account.Presence = row.Int(2) != 0;
                              }
                      });
        // When each account was last active and linked to the social network
        // (0: not yet), in a table of their own (older databases lack it).
        database.Run(
            "CREATE TABLE IF NOT EXISTS account_activity (account_id INTEGER PRIMARY KEY, last_active_ticks INTEGER NOT "
            "NULL, social_linked_ticks INTEGER NOT NULL)");
        database.Each("SELECT account_id, last_active_ticks, social_linked_ticks FROM account_activity", {},
                      [this](const DevServerDatabase::Row& row) {
                          // Turns the stored 0 back into an empty moment, the reverse of ticksOf
                          // in Save. Both columns are read as UTC since no kind is stored for
                          // them.
                          const auto moment = [](std::int64_t ticks) -> std::optional<Duvevoze::Common::DateTime> {
                              if (ticks <= 0) return std::nullopt;
                              return Duvevoze::Common::DateTime(ticks, Duvevoze::Common::DateTimeKind::Utc);
                          };
                          const int id = static_cast<int>(row.Int(0));
                          for (auto& account : _accounts)
                              if (account.Id == id) {
                                  account.LastActive = moment(row.Int(1));
                                  account.SocialLinked = moment(row.Int(2));
                              }
                      });
        database.Each("SELECT code, account_id FROM recovery_codes", {}, [this](const DevServerDatabase::Row& row) {
            _recoveryCodes[row.Text(0)] = static_cast<int>(row.Int(1));
        });
    });
}

// Writes the whole account over three tables, one row in each, replacing what was there. A new
// persistent field needs a column here and its reading in UseDatabase, at the same position in
// both lists.
void AccountServerFake::Save(const Account& account) {
    // Without a database the accounts live in memory alone and there is nothing to write.
    if (!_database) return;
    _database->Run(
        "INSERT OR REPLACE INTO accounts (id, name, display_name, email, password_hash, sso_token, is_guest, "
        "secret_key, device, first_login_ticks, first_login_kind, pictures) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {std::int64_t{account.Id}, account.Name, account.DisplayName, account.Email, account.PasswordHash,
         account.SsoToken, std::int64_t{account.IsGuest}, account.SecretKey, account.Device, account.FirstLogin.Ticks(),
         static_cast<std::int64_t>(account.FirstLogin.Kind()), std::int64_t{account.Pictures}});
    // The account's id is the primary key, so a second save replaces the row instead of adding
    // one.
    _database->Run("INSERT OR REPLACE INTO account_settings (account_id, promoted_buddies, presence) VALUES (?, ?, ?)",
                   {std::int64_t{account.Id}, std::int64_t{account.PromotedBuddies}, std::int64_t{account.Presence}});
    // An empty moment becomes 0, which the NOT NULL columns accept and the loader reads as not
    // set. A set one is marked as UTC first, the kind it is given when loaded.
    const auto ticksOf = [](const std::optional<Duvevoze::Common::DateTime>& moment) -> std::int64_t {
        return moment ? moment->WithKind(Duvevoze::Common::DateTimeKind::Utc).Ticks() : 0;
    };
    _database->Run(
        "INSERT OR REPLACE INTO account_activity (account_id, last_active_ticks, social_linked_ticks) VALUES (?, ?, ?)",
        {std::int64_t{account.Id}, ticksOf(account.LastActive), ticksOf(account.SocialLinked)});
}

}  // namespace Dice::Testing
