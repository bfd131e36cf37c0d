import { useLayoutEffect, useRef, type ReactNode } from 'react';
import { useStrings } from '../i18n/StringsContext';
import { SHOWN_VERSION } from '../productVersion';
import { TabBar } from './TabBar';
import type { TabId } from './tabs';
import { UndoRedoButtons, type HistoryControls } from './UndoRedoButtons';
import './Header.css';

interface HeaderProps {
  activeTab: TabId;
  planOpen: boolean;
  onSelectTab: (tab: TabId) => void;
  /** The undo and redo buttons; null hides them (no plan open, or not on the Calculator tab). */
  history: HistoryControls | null;
  /** Lasting notices drawn under the header bar, so they stay in view while the page scrolls. */
  notices?: ReactNode;
}

/** The header's height, for what must stay clear of it (a focused control, the table's heading row). */
const HEADER_HEIGHT = '--vuo-header-height';
/**
 * The most of the window the header may keep while the page scrolls: a
 * taller one (large text on a small screen) scrolls away with the page, so
 * the view keeps the window.
 */
const STAYING_SHARE = 0.4;

export function Header({ activeTab, planOpen, onSelectTab, history, notices }: HeaderProps) {
  const t = useStrings();
  const header = useRef<HTMLElement>(null);
  useLayoutEffect(() => {
    const element = header.current;
    if (!element) return;
    // Hidden in print: the page being printed must not change under the printer.
    const follow = () => {
      const height = element.getBoundingClientRect().height;
      if (height <= 0) return;
      const scrolls = height > window.innerHeight * STAYING_SHARE;
      element.classList.toggle('vuo-header--scrolls', scrolls);
      document.documentElement.style.setProperty(HEADER_HEIGHT, `${scrolls ? 0 : height}px`);
    };
    follow();
    const observer = new ResizeObserver(follow);
    observer.observe(element);
    window.addEventListener('resize', follow);
    return () => {
      observer.disconnect();
      window.removeEventListener('resize', follow);
    };
  }, []);
  return (
    <header ref={header} className="vuo-header no-print" aria-label={t('ui.vuoplan')}>
      <div className="vuo-header__bar">
        <div className="vuo-header__brand">
          <img className="vuo-header__logo" src="vuo-logo.png" alt="VUO" width={56} height={56} />
          <div>
            <div className="vuo-header__title">{t('ui.vuoplan')}</div>
            <div className="vuo-header__subtitle">
              {t('ui.exponential_benzo_ad_taper_planner_v3_7', { version: SHOWN_VERSION })}
            </div>
          </div>
        </div>
        <div className="vuo-header__actions">
          {history && <UndoRedoButtons {...history} />}
          <TabBar activeTab={activeTab} planOpen={planOpen} onSelect={onSelectTab} />
        </div>
      </div>
      {notices}
    </header>
  );
}
