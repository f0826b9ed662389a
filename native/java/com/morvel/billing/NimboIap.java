package com.morvel.billing;

import solitaire.jni.Messenger;

import java.util.Locale;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.atomic.AtomicInteger;

/** Billing: a local sandbox in which every purchase succeeds after a moment. */
public final class NimboIap {
    private NimboIap() {}

    private static final Set<String> OWNED = ConcurrentHashMap.newKeySet();
    private static final AtomicInteger ORDER = new AtomicInteger();

    static boolean isNoAdsProduct(String productId) {
        String id = productId.toLowerCase(Locale.ROOT);
        return id.contains("noad") || id.contains("no_ad") || id.contains("removead");
    }

    public static boolean isIAPNoAD() {
        for (String p : OWNED)
            if (isNoAdsProduct(p)) return true;
        return false;
    }
    public static boolean isIAPSupported() { return true; }
    public static void purchase(String productId) {
        if (productId == null || productId.isEmpty()) {
            Messenger.reply("productPurchaseFailed", productId == null ? "" : productId);
            return;
        }
        Messenger.later(() -> {
            if (isNoAdsProduct(productId)) OWNED.add(productId);
            String purchase = "{\"orderId\":\"JAVA." + ORDER.incrementAndGet() + "\",\"packageName\":\"palisade\","
                    + "\"productId\":" + Messenger.quote(productId) + ",\"purchaseTime\":" + System.currentTimeMillis()
                    + ",\"purchaseState\":0,\"quantity\":1,\"purchaseToken\":\"" + Messenger.randomHex(24) + "\"}";
            Messenger.reply("productPurchaseSucceeded", purchase);
        }, 0.5);
    }
    public static void validate(String ids) {
        Messenger.reply("productValidateSucceeded", "{}");
    }
    public static String getSubscriptions() { return "[]"; }
    public static void testClearNoAd() { OWNED.removeIf(NimboIap::isNoAdsProduct); }
    // The desktop sandbox's billing extension: this stand-in keeps nothing between runs, so it has
    // no paid order to report again and says so; the game then never asks for one.
    public static boolean isRestoreSupported() { return false; }
    public static void restore() {}
    public static void consume(String purchaseToken) {}
    public static void acknowledge(String purchaseToken) {}
}
