#pragma once
// A stack of reusable objects. It never makes objects in advance, never caps
// its size and never destroys what it holds; T is a pointer-like handle whose
// default value means "none".
#include <functional>
#include <vector>

template <class T>
class Pool {
public:
    explicit Pool(int initialBufferSize, std::function<T()> customCreationFunc = {},
                  std::function<void(T)> ResetAction = {}, std::function<void(T)> OnetimeInitAction = {})
        : _customCreationFunc(std::move(customCreationFunc)),
          _resetAction(std::move(ResetAction)),
          _onetimeInitAction(std::move(OnetimeInitAction)) {
        if (initialBufferSize > 0) _objectStack.reserve(static_cast<size_t>(initialBufferSize));
    }

    // A stored object when there is one (no callback runs), else a new one.
    T Create() {
        if (!_objectStack.empty()) {
            T obj = std::move(_objectStack.back());
            _objectStack.pop_back();
            return obj;
        }
        T obj = _customCreationFunc ? _customCreationFunc() : T{};
        // Runs on "none" too, so the caller's set-up sees every miss.
        if (_onetimeInitAction) _onetimeInitAction(obj);
        return obj;
    }

    // The same object stored twice is handed out twice; the pool does not check.
    void Store(T obj) {
        if (_resetAction) _resetAction(obj);
        _objectStack.push_back(std::move(obj));
    }

    int GetSize() const { return static_cast<int>(_objectStack.size()); }

private:
    std::function<T()> _customCreationFunc;
    std::vector<T> _objectStack;  // top is back()
    std::function<void(T)> _resetAction;
    std::function<void(T)> _onetimeInitAction;
};
