#pragma once

namespace platform {

/// A save whose preferences and records live in one database can make several sets durable
/// together: a process killed at any moment keeps all of them or none (a payment moves coins
/// from the wallet into a build record, and neither may be kept without the other). Main thread.
class SaveTransactions {
 public:
  virtual ~SaveTransactions() = default;

  /// Opens a transaction; one opened while another is open joins it.
  virtual void BeginTransaction() = 0;
  /// Closes the transaction opened last; closing the outermost one commits every set made
  /// since it was opened, at once.
  virtual void CommitTransaction() = 0;
};

/// Keeps a transaction of `save` open while it lives; with no `save` (a store without
/// transactions) every set stays durable on its own.
class SaveTransaction {
 public:
  explicit SaveTransaction(SaveTransactions* save) : save_(save) {
    if (save_) save_->BeginTransaction();
  }
  ~SaveTransaction() {
    if (save_) save_->CommitTransaction();
  }
  SaveTransaction(const SaveTransaction&) = delete;
  SaveTransaction& operator=(const SaveTransaction&) = delete;

 private:
  SaveTransactions* save_;
};

}  // namespace platform
