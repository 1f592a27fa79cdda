#include <gtest/gtest.h>

#include "TPublishedProperties.h"

// Kept apart from the other tests: the classes below take the names of the
// class library's font and picture, which no other header here may declare.
namespace {

class TFont : public QObject {
    Q_OBJECT
};

class TPicture : public QObject {
    Q_OBJECT
};

class TLookalikes : public QObject {
    Q_OBJECT
    Q_PROPERTY(TFont* Font MEMBER FFont)
    Q_PROPERTY(TPicture* Picture MEMBER FPicture)

public:
    TFont* FFont = nullptr;
    TPicture* FPicture = nullptr;
};

TEST(PublishedProperties, FontsAndPicturesAreKnownByTheirTypeNotTheirClassName)
{
    const TPublishedProperties& properties = TPublishedProperties::Of(TLookalikes::staticMetaObject);
    ASSERT_EQ(QByteArray(TFont::staticMetaObject.className()), "TFont");
    for (const char* name : {"Font", "Picture"}) {
        const TPublishedProperty* property = properties.Find(name);
        ASSERT_NE(property, nullptr) << name;
        EXPECT_EQ(property->Kind, TPropertyKind::Component) << name << " is " << PropertyKindName(property->Kind);
    }
}

} // namespace

#include "PropertyKindByTypeTest.moc"
