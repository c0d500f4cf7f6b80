import QtQuick 2.15
import QtTest 1.15

// A notice never lies over a control: on every page, in both skins and all
// four languages, the longest notice of each kind hangs below the frame,
// whole, and no mouse area of the pages, the bars or the frame is under it.
SceneTestCase {
    name: "NoticePlacement"

    readonly property var languages: ["CHINESE (Simp)", "ENGLISH", "FRENCH", "GERMAN"]
    readonly property var kinds: ["differences", "failure", "storage", "access"]

    function showPage(index, name) {
        item("_fkPage").show(index)
        tryCompare(item("pa_X"), "running", false, 3000)
        var shown = item(name)
        tryCompare(shown, "visible", true, 3000)
        return shown
    }

    function isMouseArea(it) {
        return String(it).indexOf("QQuickMouseArea") === 0
    }

    function visibleInScene(it) {
        for (var p = it; p !== null && p !== scene; p = p.parent) {
            if (!p.visible || p.opacity === 0)
                return false
        }
        return true
    }

    function inside(it, ancestor) {
        for (var p = it; p !== null; p = p.parent) {
            if (p === ancestor)
                return true
        }
        return false
    }

    function intersection(a, b) {
        var x = Math.max(a.x, b.x)
        var y = Math.max(a.y, b.y)
        var w = Math.min(a.x + a.width, b.x + b.width) - x
        var h = Math.min(a.y + a.height, b.y + b.height) - y
        return Qt.rect(x, y, Math.max(w, 0), Math.max(h, 0))
    }

    function sceneRect(it) {
        var p = it.mapToItem(scene, 0, 0)
        return Qt.rect(p.x, p.y, it.width, it.height)
    }

    // Where it can be clicked: its rectangle within every clipping ancestor.
    function reachable(it) {
        var r = sceneRect(it)
        for (var p = it.parent; p !== null && p !== scene; p = p.parent) {
            if (p.clip)
                r = intersection(r, sceneRect(p))
        }
        return r
    }

    // The mouse areas a click on the notice's rectangle would otherwise reach.
    function controlsUnder(notice) {
        var r = sceneRect(notice)
        var hidden = []
        var all = allItems(scene)
        var drag = item("dragRegion")
        for (var i = 0; i < all.length; ++i) {
            var it = all[i]
            if (!isMouseArea(it) || it === drag || !it.enabled || inside(it, notice) || !visibleInScene(it))
                continue
            var under = intersection(reachable(it), r)
            if (under.width > 0 && under.height > 0)
                hidden.push((it.objectName || it.parent.objectName || String(it.parent)) + " at "
                            + Math.round(under.x) + "," + Math.round(under.y))
        }
        return hidden
    }

    function test_noticeHidesNoControl_data() {
        return [
            { tag: "keys", page: 0, pageName: "_Page_Keydefine", painting: false },
            { tag: "macros", page: 1, pageName: "_Page_Macro", painting: false },
            { tag: "lighting effects", page: 2, pageName: "_Page_Color", painting: false },
            { tag: "lighting painting", page: 2, pageName: "_Page_Color", painting: true },
            { tag: "backlighting", page: 3, pageName: "_Page_BackLighting", painting: false }
        ]
    }

    function test_noticeHidesNoControl(data) {
        openScene()
        tryCompare(item("script_PowerOn"), "running", false, 3000)
        var shown = showPage(data.page, data.pageName)
        if (data.painting) {
            chooseEntry(item("_effect1", shown), 0)
            verify(shown.isPainting)
        }
        var notice = item("noticeItem")
        var settings = page()
        var checked = 0
        for (var l = 0; l < languages.length; ++l) {
            settings.setLanguage(languageIndexOf(settings, languages[l]))
            for (var skin = 1; skin <= 2; ++skin) {
                scene.skin_No = skin
                for (var k = 0; k < kinds.length; ++k) {
                    var where = kinds[k] + ", " + languages[l] + ", skin " + skin
                    sceneTest.showLongestNotice(kinds[k])
                    tryCompare(notice, "shown", true)
                    // The whole notice is in the window, below the frame.
                    tryCompare(scene, "height", Math.ceil(notice.y + notice.height), 1000, where)
                    verify(notice.y >= scene.frameHeight - 2, where)
                    verify(notice.height > 60, where)
                    compare(controlsUnder(notice), [], where)
                    ui_View.notices.dismissNotice()
                    tryCompare(scene, "height", scene.frameHeight, 1000, where)
                    ++checked
                }
            }
        }
        compare(checked, languages.length * 2 * kinds.length)
    }

    // The confirmation after a write sits under the title, over no control.
    function test_confirmationHidesNoControl() {
        openScene()
        tryCompare(item("script_PowerOn"), "running", false, 3000)
        var confirmation = item("confirmationItem")
        for (var p = 0; p < 4; ++p) {
            showPage(p, ["_Page_Keydefine", "_Page_Macro", "_Page_Color", "_Page_BackLighting"][p])
            compare(controlsUnder(confirmation), [], "page " + p)
        }
    }
}
