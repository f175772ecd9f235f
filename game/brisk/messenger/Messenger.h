#pragma once
#include <functional>
#include <string>

#include "game/brisk/messenger/Callback.h"
#include "game/brisk/messenger/MessengerInternal.h"
#include "game/brisk/messenger/MessengerMode.h"

namespace BriskTools::Messenger {

// String-keyed message bus with typed payloads of one to three values. An event's handlers all
// have one type: actions taking the payload, or functions of the payload returning TReturn.
//   Messenger<int>::AddListener("score", Callback<void(int)>(this, &Hud::OnScore));
//   Messenger<int>::Broadcast("score", 120);
//   Messenger<int>::Broadcast<bool>("check", 5, [](bool ok) { ... });
template <class... Args>
requires(sizeof...(Args) >= 1 && sizeof...(Args) <= 3) class Messenger {
 public:
  template <class TReturn>
  using Handler = Callback<TReturn(Args...)>;

  // Adds an action or function handler after the event's others.
  template <class TReturn>
  static void AddListener(const std::string& eventType, Handler<TReturn> handler) {
    MessengerInternal::AddListener(eventType, std::move(handler));
  }
  template <class TReturn>
  static void AddListener(const std::string& eventType, TReturn (*handler)(Args...)) {
    AddListener(eventType, Handler<TReturn>(handler));
  }
  template <class T, class TReturn>
  static void AddListener(const std::string& eventType, T* object, TReturn (T::*method)(Args...)) {
    AddListener(eventType, Handler<TReturn>(object, method));
  }

  // Removes a handler added before; the event's name goes with its last handler.
  template <class TReturn>
  static void RemoveListener(const std::string& eventType, const Handler<TReturn>& handler) {
    MessengerInternal::RemoveListener(eventType, handler);
  }
  template <class TReturn>
  static void RemoveListener(const std::string& eventType, TReturn (*handler)(Args...)) {
    RemoveListener(eventType, Handler<TReturn>(handler));
  }
  template <class T, class TReturn>
  static void RemoveListener(const std::string& eventType, T* object,
                             TReturn (T::*method)(Args...)) {
    RemoveListener(eventType, Handler<TReturn>(object, method));
  }

  // Calls every action handler of the event in the order added.
  static void Broadcast(const std::string& eventType, Args... args,
                        MessengerMode mode = MessengerInternal::DEFAULT_MODE) {
    for (auto& handler : MessengerInternal::GetInvocationList<void(Args...)>(eventType, mode))
      handler(args...);
  }

  // Calls every function handler of the event in the order added and passes each result to
  // `returnCall` as it comes.
  template <class TReturn>
  static void Broadcast(const std::string& eventType, Args... args,
                        std::function<void(TReturn)> returnCall,
                        MessengerMode mode = MessengerInternal::DEFAULT_MODE) {
    for (auto& handler : MessengerInternal::GetInvocationList<TReturn(Args...)>(eventType, mode))
      returnCall(handler(args...));
  }
};

}  // namespace BriskTools::Messenger
