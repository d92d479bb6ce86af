#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

// The static record of a class: its registered name, the hash of its class name, its parent's record
// and a factory that makes a default instance. Records register themselves during static
// initialisation; the registry numbers them by name (see RuntimeClassManager).
class RuntimeClass {
public:
    // Makes a default instance and returns it as a pointer to the root class named by the class's
    // FactoryRoot (BasicLink, VyrBase or RPC), so that `create<Root>` can hand it out without a guess.
    using Factory = void* (*)();

    // A parent equal to the record itself registers a root class.
    RuntimeClass(uint32_t hash, std::u16string name, const RuntimeClass* parent, Factory factory);
    virtual ~RuntimeClass() = default;
    RuntimeClass(const RuntimeClass&) = delete;
    RuntimeClass& operator=(const RuntimeClass&) = delete;

    std::u16string getName() const { return name; }
    bool isKindOf(const RuntimeClass* other) const;

    // A new default instance as a Root, or null when the class has no factory or is not a Root.
    template <class Root>
    Root* create() const
    {
        if (!factory || !isKindOf(&Root::classRecord)) {
            return nullptr;
        }
        return static_cast<Root*>(factory());
    }

    std::u16string name;
    uint32_t hash = 0;
    int32_t index = -1;
    Factory factory = nullptr;
    RuntimeClass* next = nullptr;
    const RuntimeClass* parent = nullptr;
};

// h = h * 33 + unit over the UTF-16 units of the name (mod 2^32).
constexpr uint32_t classNameHash(std::u16string_view name)
{
    uint32_t h = 0;
    for (char16_t c : name) {
        h = h * 33u + c;
    }
    return h;
}

// "_" and the eight lowercase hex digits of a hash: the registered name of a class kept unreadable.
std::u16string hashedClassName(uint32_t hash);

template <class T>
void* makeDefaultInstance()
{
    using Root = typename T::FactoryRoot;
    static_assert(std::is_base_of_v<Root, T>);
    return static_cast<Root*>(new T());
}

// In a class body: the class's record and its getClass.
#define VYR_CLASS(Class)                                                        \
public:                                                                         \
    static RuntimeClass classRecord;                                            \
    const RuntimeClass* getClass() const override { return &Class::classRecord; }

// In the body of a class that is no object (a service): the class's record and the first of its virtual operations.
#define VYR_ROOT_CLASS(Class)        \
public:                              \
    static RuntimeClass classRecord; \
    virtual const RuntimeClass* getClass() const { return &Class::classRecord; }

// In the class's source file: the record, registered under the class name or under its hash.
#define VYR_REGISTER(Class, Parent)                                                                      \
    RuntimeClass Class::classRecord(classNameHash(u## #Class), u## #Class, &Parent::classRecord,        \
                                    &makeDefaultInstance<Class>)
#define VYR_REGISTER_ABSTRACT(Class, Parent)                                                             \
    RuntimeClass Class::classRecord(classNameHash(u## #Class), u## #Class, &Parent::classRecord, nullptr)
#define VYR_REGISTER_ROOT(Class)                                                                         \
    RuntimeClass Class::classRecord(classNameHash(u## #Class), u## #Class, &Class::classRecord,          \
                                    &makeDefaultInstance<Class>)
#define VYR_REGISTER_ROOT_ABSTRACT(Class)                                                                \
    RuntimeClass Class::classRecord(classNameHash(u## #Class), u## #Class, &Class::classRecord, nullptr)
#define VYR_REGISTER_HASHED(Class, Parent)                                                               \
    RuntimeClass Class::classRecord(classNameHash(u## #Class), hashedClassName(classNameHash(u## #Class)), \
                                    &Parent::classRecord, &makeDefaultInstance<Class>)
